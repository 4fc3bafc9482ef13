#include "calculator/dialogue.h"

#include "calculator/main_loop.h"
#include "calculator/number_state.h"
#include "fields/edit_field.h"
#include "fields/field_kinds.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/windows.h"

namespace {

constexpr uint8_t FieldColumn = 5;
constexpr uint8_t FieldWidth = 32;
constexpr uint8_t StatusColour = 2;
constexpr uint8_t LineColour = 15;

Text RunField(uint8_t row, Text prompt) {
  return EditField(FieldColumn, row, FieldWidth, static_cast<uint8_t>(FieldKind::Text), true, false,
                   true, prompt, Text{}, Text{}, ExitKey);
}

} // namespace

void ShowStatus(Text text) {
  SelectWindow(StatusWindow, true);
  ConsoleTextColour(StatusColour);
  WriteCentred(1, 79, 1, text, false, false);
  SelectWindow(WorkWindow, false);
  ConsoleTextColour(LineColour);
}

void EnterNumber() {
  ShowStatus(Cp("Den gesuschten Wert durch x ersetzen."));
  NumberState.NumberText = RunField(3, Cp("Seriennummer ohne Prüfziffer:"));
}

void EnterCheckDigit() {
  ShowStatus(Cp("Prüfziffer, wenn bekannt, eingeben."));
  NumberState.CheckText = RunField(5, Cp("Prüfziffer:"));
}

void ShowEnteredNumber() {
  ShowStatus(Text{});
  WriteColouredAt(FieldColumn, 7, LineColour,
                  Cp("Die eingegebene Nummer lautet :") + NumberState.NumberText + Cp("-") +
                      NumberState.CheckText);
}

void ShowResult() {
  ShowStatus(Cp("Das Ergebnis."));
  WriteColouredAt(FieldColumn, 9, LineColour,
                  Cp("Die berechnete ") + NumberState.KindText + Cp("Nummer lautet :") +
                      NumberState.NumberText + Cp("-") + NumberState.CheckText);
}
