#pragma once
// Shared by the field tests: a fresh machine per case, keys in the PC
// convention, and a look at the screen between two keys.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/error_code.h"
#include "screen/windows.h"
#include "support/fresh_machine.h"

// An extended key: a zero, then its scan code.
inline std::string Ext(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string CtrlT = "\x14";
inline const std::string CtrlY = "\x19";
inline const std::string Home = Ext(71);
inline const std::string End = Ext(79);
inline const std::string Left = Ext(75);
inline const std::string Right = Ext(77);
inline const std::string Up = Ext(72);
inline const std::string Down = Ext(80);
inline const std::string PgUp = Ext(73);
inline const std::string PgDn = Ext(81);
inline const std::string Ins = Ext(82);
inline const std::string Del = Ext(83);
inline const std::string F1 = Ext(59);
inline const std::string AltH = Ext(35);

// The name of the case running, for the message when its keys run out.
inline std::string CurrentCase;

inline void AbortWithCase() {
  std::fprintf(stderr, "case \"%s\": the field wants a key but none is left\n",
               CurrentCase.c_str());
  std::abort();
}

// Looks at the machine between keys: each runs once, just before the key that
// leaves keysLeft keys unread is read.
struct KeyLook {
  size_t KeysLeft;
  std::function<void()> Look;
};
inline std::vector<KeyLook> PendingLooks;

inline void LookHook() {
  for (size_t i = 0; i < PendingLooks.size(); ++i) {
    if (PendingLooks[i].KeysLeft == HeadlessKeysLeft()) {
      auto look = std::move(PendingLooks[i].Look);
      PendingLooks.erase(PendingLooks.begin() + static_cast<std::ptrdiff_t>(i));
      look();
      return;
    }
  }
}

inline void LookBefore(size_t keysLeft, std::function<void()> look) {
  PendingLooks.push_back({keysLeft, std::move(look)});
}

inline bool AllLooksRan() {
  return PendingLooks.empty();
}

// A fresh machine with the program's colours and windows started.
inline void FreshScreen(const std::string& caseName) {
  CurrentCase = caseName;
  StartFreshMachine();
  HeadlessOnIdle = AbortWithCase;
  HeadlessOnKeyRead = LookHook;
  PendingLooks.clear();
}

inline std::string Padded(std::string s, size_t width) {
  if (s.size() < width) {
    s.append(width - s.size(), ' ');
  }
  return s;
}
