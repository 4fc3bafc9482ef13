#pragma once
// The frame builder: a front copy of what the terminal shows, compared with the
// console image, and the bytes that turn one into the other. Only changed cells
// go out, the cursor moves only where it does not already stand, the colours
// change only where the next cell needs others, and nothing is reset at the end
// of a frame. The terminal's strings come in already expanded, so this file
// needs no curses and can be tested on plain data.

#include <cstddef>
#include <cstdint>

#include "platform/console.h"

constexpr int FrameCapMax = 48;

// One terminfo string without its padding; empty where the terminal has none.
struct FrameCap {
  uint8_t Length = 0;
  char Bytes[FrameCapMax] = {};
};

// How a PC attribute looks on the terminal: colours as the terminal counts
// them, -1 its own default colour.
struct FrameStyle {
  int8_t Foreground = -1;
  int8_t Background = -1;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
  bool operator==(const FrameStyle&) const = default;
};

// The bytes that draw a code page 437 character.
struct FrameGlyph {
  uint8_t Length = 0;
  bool Acs = false; // a piece of the alternate character set
  char Bytes[4] = {};
};

struct FrameTerminal {
  FrameCap Normal; // sgr0
  FrameCap Bold, Blink, Reverse;
  FrameCap Foreground[16], Background[8];
  FrameCap DefaultColours; // op
  FrameCap EnterAcs, ExitAcs, EnableAcs;
  FrameCap HideCursor, ShowCursor;
  FrameCap Clear;
  FrameCap EnterScreen, ExitScreen; // the alternate screen
  FrameCap MarginsOff, MarginsOn;
  FrameCap InsertCell;         // one blank inserted at the cursor, the rest of the row moved on
  bool AutoMargins = false;    // writing the last column wraps
  bool WrapDeferred = false;   // ... but only with the next character (xenl)
  bool MoveInStandout = false; // cursor moves keep the colours (msgr)
  // The cursor address string for row and column counted from 0, at most
  // FrameCapMax bytes into out; its length.
  int (*MoveCursor)(int row, int column, char* out) = nullptr;
  // Erasing count cells from the cursor on, which stays, in the background in
  // force; nullptr where the terminal cannot or would erase to its default.
  int (*EraseCells)(int count, char* out) = nullptr;
  FrameStyle Styles[256];
  FrameGlyph Glyphs[256];
};

constexpr size_t FrameBufferSize = 32 * 1024;

// A frame's bytes, gathered to go out in one write. A frame larger than the
// buffer (a full repaint in many colours) is handed to Spill in parts.
struct FrameBuffer {
  size_t Length = 0;
  void (*Spill)(FrameBuffer& buffer) = nullptr;
  char Bytes[FrameBufferSize];
};

// What the terminal shows and where it stands; -1 where unknown.
struct FrameState {
  uint8_t Front[ScreenBytes];
  bool FrontValid = false;
  int Row = -1, Column = -1;
  bool StyleKnown = false;
  FrameStyle Style;
  int Acs = 0; // line drawing on (1), off (0)
  int CursorVisible = -1;
};

// The string with its "$<5>" padding removed, cut to FrameCapMax bytes.
void FrameSetCap(FrameCap& cap, const char* text);
// sgr0 holds rmacs on most terminals; then a reset also ends line drawing.
bool FrameNormalEndsAcs(const FrameTerminal& terminal);

// Entering (alternate screen, line drawing enabled): the next frame repaints all.
void FrameEnter(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out);
void FrameInvalidate(FrameState& state);
// The console image (ScreenBytes, as Console.Memory) and its cursor, row and
// column counted from 0.
void FrameDraw(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
               int cursorRow, int cursorColumn, bool cursorVisible, FrameBuffer& out);
// A cleared window with lines of code page 437 text at its top, the cursor hidden.
void FrameDrawNotice(FrameState& state, const FrameTerminal& terminal, const Text* lines, int count,
                     int rows, int columns, FrameBuffer& out);
// The whole window cleared in the terminal's own colours.
void FrameClear(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out);
// Normal colours, the cursor shown at the bottom-left, the normal screen back.
void FrameLeave(FrameState& state, const FrameTerminal& terminal, int rows, FrameBuffer& out);
void FrameAppend(FrameBuffer& out, const FrameCap& cap);
// Hands the gathered bytes to Spill, which must be set.
void FrameFlush(FrameBuffer& out);
