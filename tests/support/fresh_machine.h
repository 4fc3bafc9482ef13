#pragma once
// Shared by the test programs: the machine every case starts from, and the bytes
// a row of the screen holds.

#include <string>

#include "platform/console.h"
#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/error_code.h"
#include "screen/save_stack.h"
#include "screen/windows.h"

// Nothing left on the save stack by an earlier case, a blank console in the
// scheme's colours, the whole screen as window and no error pending.
inline void StartFreshMachine() {
  while (ScreenDepth > 0) {
    PopScreen();
  }
  HeadlessReset();
  InitColours();
  InitWindows();
  ErrorCode = 0;
}

// The bytes of count cells of a row.
inline std::string CellBytes(int column, int row, int count) {
  std::string s;
  for (int c = column; c < column + count; ++c) {
    s += static_cast<char>(CellChar(c, row));
  }
  return s;
}
