#include "calculator/main_loop.h"
#include "calculator/program_windows.h"
#include "personal_lines.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/windows.h"

namespace {

struct NoticeLine {
  uint8_t Row;
  uint8_t Colour;
  bool Blinking;
  Text Content;
};

constexpr uint8_t Red = 4;
constexpr uint8_t Green = 2;
constexpr uint8_t White = 15;

// A blinking line takes the scheme's colour whatever colour is given.
constexpr NoticeLine NoticeLines[] = {
    {2, Red, false, Cp("Berechnung der Tarvosen")},
    {3, Green, false, AuthorshipLine},
    {4, Green, false, Cp("Version 0.2 vom 28.01.95")},
    {5, Green, false, MailAddressLine},
    {7, White, true, BlinkingLine},
    {9, Green, false, Cp("Ich hoffe das Programm erleichtert euch die tägliche Arbeit.")},
    {10, Green, false, SuggestionsLine},
    {14, White, false, AuthorNameLine},
    {15, White, false, AuthorStreetLine},
    {16, White, false, AuthorTownLine},
    {18, White, false, BankLine},
    {19, White, false, Cp("BLZ.  : ") + BankCode},
    {20, White, false, Cp("Konto : ") + AccountNumber},
    {21, White, false, Cp("Stichwort ") + DonationKeyword},
};

} // namespace

void ShowNotice() {
  OpenProgramWindow(NoticeWindow);
  HideCursor();
  for (const NoticeLine& line : NoticeLines) {
    ConsoleTextColour(line.Colour);
    WriteCentred(2, 78, line.Row, line.Content, false, line.Blinking);
  }
  WaitKey();
  ShowCursor();
  ConsoleTextColour(White);
  FullScreen();
}
