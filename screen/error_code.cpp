/*
 * Keeps the number of the latest failure and turns such numbers into message text. Taking the
 * number resets it to 0, so it is reported once; a second failure before that overwrites the
 * first.
 */
#include "screen/error_code.h"

#include "platform/cp437.h"

uint8_t ErrorCode = 0;

namespace {

struct ErrorMessage {
  uint8_t Code;
  Text Message;
};

// clang-format off
constexpr ErrorMessage ErrorMessages[] = {
    {0, Cp("0: Operation wurde fehlerfrei ausgeführt! ")},
    {1, Cp("1: Datei nicht vorhanden! ")},
    {2, Cp("2: Quelldatei nicht vorhanden! ")},
    {3, Cp("3: Zieldatei nicht vorhanden! ")},
    {4, Cp("4: Zieldatei bereits vorhanden! ")},
    {5, Cp("5: Ungültiger Dateiname! ")},
    {10, Cp("10: String zu lang (<79 Zeichen)! ")},
    {20, Cp("20: Keine Integerzahl! ")},
    {21, Cp("21: Keine Realzahl! ")},
    {31, Cp("31: PZ kann nur mit vollstängiger StammNr. berechnet werden!")},
    {32, Cp("32: Momentan kann nur eine Fehlstelle berechnet werden !")},
    {99, Cp("99: Funktion noch nicht verfügbar !")},
};
// clang-format on

} // namespace

uint8_t TakeErrorCode() {
  const uint8_t code = ErrorCode;
  ErrorCode = 0;
  return code;
}

Text ErrorText(uint8_t code) {
  Text text = Cp(" Fehler ");
  // Code 0 has an entry too, so it yields a text after the same prefix. The loop runs on past a
  // match: codes must stay unique, or both messages would be appended.
  for (const ErrorMessage& m : ErrorMessages) {
    if (m.Code == code) {
      text += m.Message;
    }
  }
  return text;
}
