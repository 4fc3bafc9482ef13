#pragma once
// Shared set-up of the calculator tests: a fresh headless machine, the keys in
// the PC convention, and texts as plain strings for readable failures.

#include <string>

#include "calculator/main_loop.h"
#include "calculator/number_state.h"
#include "fields/edit_field.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "screen/colours.h"
#include "screen/error_code.h"
#include "screen/windows.h"
#include "support/fresh_machine.h"

namespace keys {
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Up("\0\x48", 2);
inline const std::string Down("\0\x50", 2);
inline const std::string Left("\0\x4b", 2);
inline const std::string Home("\0\x47", 2);
inline const std::string End("\0\x4f", 2);
inline const std::string F1("\0\x3b", 2);
} // namespace keys

// A text as the screen shows it.
inline std::string AsString(const Text& t) {
  std::string s;
  char utf8[5];
  for (int i = 0; i < t.Length; ++i) {
    s.append(utf8, static_cast<size_t>(EncodeUtf8(Cp437Glyph[t.Chars[i]], utf8)));
  }
  return s;
}

// A blank screen in the scheme's colours, no windows, nothing of an earlier test.
inline void FreshMachine() {
  StartFreshMachine();
  ExitKey = 0;
  NumberState = NumberStateRecord{};
}

// The machine with the start screen drawn, as the completion finds it.
inline void MachineAtStartScreen() {
  FreshMachine();
  ShowStartScreen();
  ClearNumberState();
}
