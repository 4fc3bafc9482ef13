#pragma once
// The terminal's terminfo entry, read from the compiled database by the program
// itself: the terminfo library's set-up, which copies the whole entry and
// looks each string up by name, cost more than all the rest of the start.
// Only the capabilities the backend uses are kept. Parsing is plain code on
// bytes, so that it can be held against the library on every entry there is.

#include <cstddef>
#include <cstdint>

// Capabilities by their place in the entry's sections, as term(5) numbers them.
enum class EntryFlag : uint8_t {
  AutoMargins,
  WrapDeferred,
  MoveInStandout,
  BackgroundErase,
  Count
};
enum class EntryNumber : uint8_t { Columns, Lines, Colours, Count };
enum class EntryString : uint8_t {
  Bell,
  Return,
  Clear,
  EraseLine,
  ColumnAddress,
  Address,
  Down1,
  Home,
  HideCursor,
  Left1,
  ShowCursor,
  Right1,
  Up1,
  EnterAcs,
  Blink,
  Bold,
  EnterScreen,
  Reverse,
  EraseCells,
  ExitAcs,
  Normal,
  ExitScreen,
  Flash,
  InsertCell,
  Down,
  Insert,
  Left,
  Right,
  Up,
  Repeat,
  RowAddress,
  AcsPairs,
  MarginsOn,
  MarginsOff,
  EnableAcs,
  DefaultColours,
  Foreground,
  Background,
  AnsiForeground,
  AnsiBackground,
  Count
};

// Where each lies in its section of the compiled entry.
struct EntryPlaces {
  uint16_t Flags[static_cast<int>(EntryFlag::Count)];
  uint16_t Numbers[static_cast<int>(EntryNumber::Count)];
  uint16_t Strings[static_cast<int>(EntryString::Count)];
};
extern const EntryPlaces EntryPlace;

constexpr size_t EntryStringsMax = 4096; // room for the strings kept

struct TerminalEntry {
  bool Flags[static_cast<int>(EntryFlag::Count)] = {};
  int Numbers[static_cast<int>(EntryNumber::Count)] = {};     // -1 where absent
  int16_t Strings[static_cast<int>(EntryString::Count)] = {}; // offset into Text, -1 where absent
  char Text[EntryStringsMax] = {};
};

// Parses a compiled entry (either of its formats, 16 or 32-bit numbers); false
// for bytes that are not one.
bool ParseTerminalEntry(const uint8_t* bytes, size_t size, TerminalEntry& entry);

// Finds and reads the entry of a terminal type as the terminfo library does:
// $TERMINFO, ~/.terminfo, the list in $TERMINFO_DIRS (an empty part meaning the
// system's places), then /etc/terminfo, /lib/terminfo, /usr/share/terminfo;
// in each, the file under the name's first letter or its hexadecimal code.
bool ReadTerminalEntry(const char* name, TerminalEntry& entry);

// nullptr where the entry lacks the string.
const char* EntryText(const TerminalEntry& entry, EntryString which);
inline int EntryValue(const TerminalEntry& entry, EntryNumber which) {
  return entry.Numbers[static_cast<int>(which)];
}
inline bool EntryHas(const TerminalEntry& entry, EntryFlag which) {
  return entry.Flags[static_cast<int>(which)];
}
