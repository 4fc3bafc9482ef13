#pragma once
// Shared by the screen tests: a fresh machine with the program's colours and
// windows started, and short ways to read cells back.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/error_code.h"
#include "screen/save_stack.h"
#include "screen/windows.h"
#include "support/fresh_machine.h"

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

// What the screen showed whenever the program asked for a key.
struct Snapshot {
  std::string Screen, Attributes;
  bool CursorShown;
  int Depth;
};
inline std::vector<Snapshot> Snapshots;

inline void TakeSnapshot() {
  Snapshots.push_back(
      {HeadlessScreenText(), HeadlessAttributeText(), HeadlessCursorVisible(), ScreenDepth});
}

inline void AbortWhenKeysRunOut() {
  std::fputs("screen test: the program wants a key but none is left\n", stderr);
  std::abort();
}

// One row of a snapshot, without its newline.
inline std::string SnapshotRow(const std::string& screen, int row) {
  size_t start = 0;
  for (int r = 1; r < row; ++r) {
    start = screen.find('\n', start) + 1;
  }
  return screen.substr(start, screen.find('\n', start) - start);
}

// A fresh machine with the program's colours, windows and cursor started, an
// empty save stack and no error pending.
class ScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    StartFreshMachine();
    HeadlessOnIdle = AbortWhenKeysRunOut;
    HeadlessOnKeyRead = TakeSnapshot;
    Snapshots.clear();
    InitCursor();
  }
  void TearDown() override {
    while (ScreenDepth > 0) {
      PopScreen();
    }
    HeadlessOnKeyRead = nullptr;
  }
};
