#pragma once
// The terminal the floors are priced on, read from its terminfo entry on its
// own (not through the program): the lengths of its moves, erases, repeats
// and colour strings, how a PC attribute looks there, and the colours in
// force after a stream of bytes.

#include <string>

// Colours as the terminal counts them, -1 its default.
struct FloorStyle {
  int Foreground = -1;
  int Background = -1;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
  bool operator==(const FloorStyle&) const = default;
};

constexpr int FloorFar = 1 << 24; // the cost of a string the terminal lacks

struct FloorTerminal {
  bool Ready = false;
  // lengths; FloorFar where absent
  int Address[25][80];
  int Column[80], Row[25];
  int LeftBy[81], RightBy[81], UpBy[26], DownBy[26];
  int Left1 = FloorFar, Right1 = FloorFar, Up1 = FloorFar, Down1 = FloorFar;
  int Return = FloorFar, Home = FloorFar;
  int EraseBy[81]; // ech
  int EraseLine = FloorFar;
  int RepeatBy[81]; // rep of a one-byte character, the character included
  int Normal = 0, Bold = 0, Blink = 0, Reverse = 0;
  int Foreground[16], Background[8];
  int Hide = 0, Show = 0, Bell = 0;
  bool BackgroundErase = false; // bce
};

// Reads the entry of a terminal type (e.g. xterm-256color).
bool FloorLoadTerminal(FloorTerminal& terminal, const char* type);

// A PC attribute byte as the program shows it on a sixteen-colour terminal.
FloorStyle FloorLook(int attribute);

// Follows the colour strings (SGR) of an ANSI terminal through bytes sent to it.
void FloorFollow(const std::string& bytes, FloorStyle& style);
