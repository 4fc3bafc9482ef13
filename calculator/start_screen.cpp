#include "calculator/main_loop.h"
#include "calculator/program_windows.h"
#include "personal_lines.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/windows.h"

namespace {

struct HeaderLine {
  uint8_t Column, Row;
  uint8_t Colour;
  Text Content;
};

// Written in this order; the order shows only while the screen is drawn.
constexpr HeaderLine HeaderLines[] = {
    {25, 2, 11, Cp("Morvellen.")},
    {10, 1, 12, Cp("Seriennummern von Loks P-Wagen und G-Wagen berechnen.")},
    {25, 3, 13, Cp("Version : 0.1")},
    {25, 4, 14, StartAuthorshipLine},
    {25, 5, 15, StartMailLine},
};

} // namespace

void ShowStartScreen() {
  ConsoleClearWindow();
  OpenProgramWindow(HeaderWindow);
  for (const HeaderLine& line : HeaderLines) {
    WriteColouredAt(line.Column, line.Row, line.Colour, line.Content);
  }
  OpenProgramWindow(WorkWindow);
  OpenProgramWindow(StatusWindow);
  SelectWindow(WorkWindow, true);
}
