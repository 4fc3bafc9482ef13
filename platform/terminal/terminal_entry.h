#pragma once
// The terminal's terminfo entry, as the terminfo library reads it: only the
// capabilities the backend uses, kept in a record of its own, so that the
// frames look them up by place rather than by name.

#include <cstddef>
#include <cstdint>

// Capabilities by their place in the entry's sections, as term(5) numbers them
// and the library's tables of names list them.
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

// Where each lies in its section of the entry.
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

// Finds and reads the entry of a terminal type (the terminfo library's search:
// $TERMINFO, ~/.terminfo, $TERMINFO_DIRS, the system's places); false for an
// unknown type and for a name that is a path.
bool ReadTerminalEntry(const char* name, TerminalEntry& entry);

// nullptr where the entry lacks the string.
const char* EntryText(const TerminalEntry& entry, EntryString which);
inline int EntryValue(const TerminalEntry& entry, EntryNumber which) {
  return entry.Numbers[static_cast<int>(which)];
}
inline bool EntryHas(const TerminalEntry& entry, EntryFlag which) {
  return entry.Flags[static_cast<int>(which)];
}
