// The console model on the terminal: only the cells that changed since the last
// frame are handed to curses, then one refresh. A window too small for the PC
// screen shows a notice instead and gets the screen back intact when it grows.

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/terminal/terminal.h"

namespace {

uint8_t Front[ScreenBytes]; // what the terminal shows now
bool FrontValid = false;
int CursorShown = -1; // -1: unknown, so the next frame sets it

void ShowCursor(bool visible) {
  if (CursorShown != static_cast<int>(visible)) {
    curs_set(visible ? 1 : 0);
    CursorShown = visible;
  }
}

void DrawText(int row, const Text& text) {
  for (int i = 0; i < text.Length && i < Terminal.Columns; ++i) {
    TerminalDrawCell(row, i, text.Chars[i], StartAttribute);
  }
}

void DrawNotice() {
  erase();
  char size[32];
  std::snprintf(size, sizeof size, "(jetzt %dx%d)", Terminal.Columns, Terminal.Rows);
  const Text lines[] = {Cp("Bitte das Fenster auf mindestens"), Cp("80x25 Zeichen vergrößern."),
                        MakeText(size)};
  for (int row = 0; row < 3 && row < Terminal.Rows; ++row) {
    DrawText(row, lines[row]);
  }
  ShowCursor(false);
  refresh();
  FrontValid = false;
}

} // namespace

bool TerminalLargeEnough() {
  return Terminal.Rows >= ScreenRows && Terminal.Columns >= ScreenColumns;
}

void TerminalInvalidate() {
  FrontValid = false;
  CursorShown = -1;
  clearok(curscr, TRUE);
}

void TerminalResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  Terminal.Rows = LINES;
  Terminal.Columns = COLS;
  TerminalInvalidate();
}

void TerminalRender() {
  if (!Terminal.Active) {
    return;
  }
  if (!TerminalLargeEnough()) {
    DrawNotice();
    return;
  }
  if (!FrontValid) {
    erase(); // also whatever lies beyond 80x25 in a larger window
  }
  for (int row = 0; row < ScreenRows; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      const int i = (row * ScreenColumns + column) * 2;
      if (FrontValid && Front[i] == Console.Memory[i] && Front[i + 1] == Console.Memory[i + 1]) {
        continue;
      }
      TerminalDrawCell(row, column, Console.Memory[i], Console.Memory[i + 1]);
    }
  }
  std::memcpy(Front, Console.Memory, ScreenBytes);
  FrontValid = true;
  ShowCursor((Console.CursorShape & HiddenCursorShape) == 0);
  move(Console.CursorRow - 1, Console.CursorColumn - 1);
  refresh();
}
