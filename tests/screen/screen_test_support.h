#pragma once
// Shared by the screen tests: a fresh machine with the program's colours and
// windows started, and short ways to read cells back.

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/windows.h"

// An extended key: a zero, then its scan code.
inline std::string ExtendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// The glyphs of count cells of a row from column on, in UTF-8.
inline std::string RowSlice(int row, int column, int count) {
  std::string s;
  char utf8[5];
  for (int c = column; c < column + count; ++c) {
    s.append(utf8, static_cast<size_t>(EncodeUtf8(Cp437Glyph[CellChar(c, row)], utf8)));
  }
  return s;
}

inline std::string BlankScreenText() {
  std::string s;
  for (int r = 0; r < ScreenRows; ++r) {
    s += std::string(ScreenColumns, ' ') + "\n";
  }
  return s;
}

inline void FillScreenWith(char c) {
  for (int i = 0; i < ScreenBytes; i += 2) {
    Console.Memory[i] = static_cast<uint8_t>(c);
  }
}

class ScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    HeadlessReset();
    InitColours();
    InitWindows();
    CursorVisible = true;
  }
};
