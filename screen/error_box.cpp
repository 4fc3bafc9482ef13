/*
 * Shows a message in a box on rows 23 to 25 and holds the program there until ESC arrives. ShowBox
 * notes cursor and window first, then draws in full-screen coordinates, and undoes its changes in
 * reverse order.
 */
#include "screen/error_box.h"

#include "fields/key_codes.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/save_stack.h"
#include "screen/windows.h"

namespace {

constexpr uint8_t BoxTop = 23;
constexpr uint8_t BoxRow = 24;
constexpr uint8_t BoxBottom = 25;
constexpr uint8_t BoxCentre = 40;
// Wider would put a corner outside columns 1 to 79.
constexpr int MaxHalfWidth = 39;

void ShowBox(Text message, bool saveScreen) {
  const bool cursorWasVisible = CursorVisible;
  uint8_t left, top, right, bottom, column, row;
  GetWindowAndCursor(left, top, right, bottom, column, row);
  if (saveScreen) {
    PushScreen();
  }
  FullScreen();

  // A 20-character message gives width 25, half 12 and a box from column 28 to 52. The least
  // width, 17, still admits the 12-character title.
  const int width = message.Length < 12 ? 17 : message.Length + 5;
  const int half = width / 2 < MaxHalfWidth ? width / 2 : MaxHalfWidth;
  const auto boxLeft = static_cast<uint8_t>(BoxCentre - half);
  const auto boxRight = static_cast<uint8_t>(BoxCentre + half);
  // A message too long for the widest box is cut to its inside.
  message = CopyText(message, 1, boxRight - boxLeft - 1);

  ConsoleTextColour(15);
  ConsoleTextBackground(4);
  DrawFrame(boxLeft, BoxTop, boxRight, BoxBottom, FrameStyleSingle, false, Cp(">> Fehler <<"),
            Cp(">> ESC - Drücken <<"));
  FillRow(boxLeft + 1, BoxRow, static_cast<uint8_t>(boxRight - boxLeft - 1), ' ');
  WriteCentred(boxLeft + 1, boxRight - 1, BoxRow, message, false, false);

  HideCursor();
  Beep();
  WaitForKeyCode(KeyEsc);
  // A box raised while the cursor was hidden must leave it hidden.
  if (cursorWasVisible) {
    ShowCursor();
  }
  if (saveScreen) {
    PopScreen();
  }
  // The colours in force before are not noted, so a caller using others must set them again.
  ResetColours();
  RestoreWindowAndCursor(left, top, right, bottom, column, row);
}

} // namespace

void ErrorBox(Text message) {
  ShowBox(message, true);
}

void ErrorBoxWithoutSave(Text message) {
  ShowBox(message, false);
}

void WaitForKeyCode(uint8_t code) {
  // Keys with other codes are consumed and lost.
  while (ReadKeyCode() != code) {
  }
}
