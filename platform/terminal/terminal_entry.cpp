// The terminal's entry as the terminfo library reads it (setupterm finds it
// in $TERMINFO, ~/.terminfo, $TERMINFO_DIRS and the system's places), copied
// into the program's own record of the few capabilities the backend uses. The
// library's tables of capability names follow term(5)'s order, the places below.

#include "platform/terminal/terminal_entry.h"

#include <unistd.h>

#include <cstring>

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

const EntryPlaces EntryPlace = {
    {1, 4, 14, 28}, // am xenl msgr bce
    {0, 2, 13},     // cols lines colors
    {
        1,   // bel
        2,   // cr
        5,   // clear
        6,   // el
        8,   // hpa
        10,  // cup
        11,  // cud1
        12,  // home
        13,  // civis
        14,  // cub1
        16,  // cnorm
        17,  // cuf1
        19,  // cuu1
        25,  // smacs
        26,  // blink
        27,  // bold
        28,  // smcup
        34,  // rev
        37,  // ech
        38,  // rmacs
        39,  // sgr0
        40,  // rmcup
        45,  // flash
        52,  // ich1
        107, // cud
        108, // ich
        111, // cub
        112, // cuf
        114, // cuu
        121, // rep
        127, // vpa
        146, // acsc
        151, // smam
        152, // rmam
        155, // enacs
        297, // op
        302, // setf
        303, // setb
        359, // setaf
        360, // setab
    },
};

namespace {

// What tigetflag, tigetnum and tigetstr answer for a name the entry lacks or
// the library does not know.
bool Absent(const char* text) {
  return text == nullptr || text == reinterpret_cast<char*>(-1);
}

} // namespace

bool ReadTerminalEntry(const char* name, TerminalEntry& entry) {
  // A name is a file name, not a path; a long one names no terminal.
  if (name == nullptr || name[0] == 0 || std::strchr(name, '/') != nullptr ||
      std::strlen(name) > 255) {
    return false;
  }
  int error = 0;
  if (setupterm(name, STDOUT_FILENO, &error) != OK) {
    return false;
  }
  for (int i = 0; i < static_cast<int>(EntryFlag::Count); ++i) {
    entry.Flags[i] = tigetflag(boolnames[EntryPlace.Flags[i]]) > 0;
  }
  for (int i = 0; i < static_cast<int>(EntryNumber::Count); ++i) {
    const int value = tigetnum(numnames[EntryPlace.Numbers[i]]);
    entry.Numbers[i] = value >= 0 ? value : -1;
  }
  size_t used = 0;
  bool fits = true;
  for (int i = 0; i < static_cast<int>(EntryString::Count); ++i) {
    entry.Strings[i] = -1;
    const char* text = tigetstr(strnames[EntryPlace.Strings[i]]);
    if (Absent(text)) {
      continue;
    }
    const size_t length = std::strlen(text);
    if (used + length + 1 > EntryStringsMax) {
      fits = false; // more than any terminal has
      break;
    }
    std::memcpy(entry.Text + used, text, length + 1);
    entry.Strings[i] = static_cast<int16_t>(used);
    used += length + 1;
  }
  // What the backend needs is copied; the library's own copy is given back.
  del_curterm(cur_term);
  return fits;
}

const char* EntryText(const TerminalEntry& entry, EntryString which) {
  const int at = entry.Strings[static_cast<int>(which)];
  return at >= 0 ? entry.Text + at : nullptr;
}
