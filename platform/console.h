#pragma once
// The text console as the PC had it: 80x25 cells of character and attribute in
// the 4000 bytes of display memory, a current window, a cursor and an attribute.
// Everything draws into this model; a backend shows it.

#include <cstdint>

#include "platform/text.h"

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr int ScreenBytes = ScreenColumns * ScreenRows * 2;
constexpr uint32_t ConsoleAllRows = (1u << ScreenRows) - 1;

// Light grey on black, what the console shows before the program sets colours.
constexpr uint8_t StartAttribute = 0x07;
// Bit 5 of the start scan line switches the PC cursor off.
constexpr uint16_t HiddenCursorShape = 0x2000;
constexpr uint16_t StartCursorShape = 0x0607;

struct ConsoleModel {
  uint8_t Memory[ScreenBytes]; // row by row, character then attribute
  uint32_t ChangedRows;        // bit r-1 for each row written since a backend last looked
  uint8_t WindowLeft, WindowTop, WindowRight, WindowBottom; // screen coordinates
  uint8_t CursorColumn, CursorRow;                          // screen coordinates
  uint8_t Attribute;
  uint16_t CursorShape;
};

extern ConsoleModel Console;

// Whole screen blank in the start attribute, whole screen as window, cursor home.
void ConsoleReset();

// Ignored unless 1 <= left <= right <= 80 and 1 <= top <= bottom <= 25; the
// cursor goes to the window's top-left cell.
void ConsoleSetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
// Relative to the window; a position outside it is ignored.
void ConsoleGotoXY(uint8_t column, uint8_t row);
uint8_t ConsoleWhereX();
uint8_t ConsoleWhereY();
void ConsoleClearWindow();
void ConsoleClearToEol();
// Stores the byte as a cell, never as a control action, and moves on: past the
// right edge to the next row, past the bottom row the window scrolls up.
void ConsoleWriteChar(uint8_t c);
void ConsoleWriteText(const Text& t);
// Values of 128 and above switch blinking on.
void ConsoleTextColour(uint8_t colour);
// Only the low three bits count: the PC has eight background colours.
void ConsoleTextBackground(uint8_t colour);
void ConsoleNormalColours();

void ConsoleCopyOut(uint8_t* image);
void ConsoleCopyIn(const uint8_t* image);
// The rows written since the last call, for a backend that shows only those.
uint32_t ConsoleTakeChangedRows();

inline uint8_t CellChar(int column, int row) {
  return Console.Memory[((row - 1) * ScreenColumns + (column - 1)) * 2];
}
inline uint8_t CellAttribute(int column, int row) {
  return Console.Memory[((row - 1) * ScreenColumns + (column - 1)) * 2 + 1];
}
