#pragma once
// The frame builder: a front copy of what the terminal shows, compared with the
// console image, and the fewest bytes that turn one into the other. Only cells
// that look different go out; the cursor gets there by the shortest of the
// terminal's moves (relative ones, a backspace, a column address, writing the
// cells on the way); runs of blanks are erased and runs of one character
// repeated where that costs less; colours change only where the next cell
// needs others, and nothing is reset at the end of a frame. The terminal's
// strings come in as data, so this file needs no curses and can be tested on
// made-up terminals.

#include <cstddef>
#include <cstdint>

#include "platform/console.h"

constexpr int FrameCapMax = 48;

// One terminfo string without its padding; empty where the terminal has none.
struct FrameCap {
  uint8_t Length = 0;
  char Bytes[FrameCapMax] = {};
};

// A terminfo string that takes parameters, as the entry has it; empty where
// the terminal has none (or one too long to keep).
constexpr int FrameTemplateMax = 64;
struct FrameTemplate {
  char Text[FrameTemplateMax] = {};
  // The usual form, literal bytes and the two parameters as decimals, is
  // priced without expanding: its literal bytes (-1 for any other form), how
  // often each parameter is printed, and whether %i adds one to them.
  int8_t Literal = -1;
  uint8_t Printed[2] = {};
  bool Increment = false;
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
  FrameCap InsertCell; // one blank inserted at the cursor, the rest of the row moved on
  // Moves by one cell and to the row's start or the screen's corner (cub1,
  // cuf1, cuu1, cud1, cr, home). A move that may scroll or that the terminal's
  // line discipline rewrites (a newline) is left empty.
  FrameCap Left1, Right1, Up1, Down1, Return, Home;
  // Erasing to the end of the row (el): empty where erased cells would not
  // take the background in force.
  FrameCap EraseLine;
  // Row and column counted from 0 (cup); one of them alone (vpa, hpa); moves by
  // a count (cub, cuf, cuu, cud).
  FrameTemplate Address, ColumnAddress, RowAddress, Left, Right, Up, Down;
  // Erasing a count of cells from the cursor on, which stays (ech); empty, as
  // EraseLine, where the terminal would erase to its own default colours.
  FrameTemplate EraseCells;
  // A character and how many times it stands in a row (rep).
  FrameTemplate Repeat;
  bool AutoMargins = false;    // writing the last column wraps
  bool WrapDeferred = false;   // ... but only with the next character (xenl)
  bool MoveInStandout = false; // cursor moves keep the colours (msgr)
  // A clear takes the background in force (bce, or no colours at all).
  bool ClearsInColour = false;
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

// The lengths of the parameterised strings, learnt as they are needed: a cost
// is asked for far more often than a string is sent. 0 is not yet known.
struct FrameLengths {
  uint8_t Address[ScreenRows][ScreenColumns];
  uint8_t Column[ScreenColumns], Left[ScreenColumns], Right[ScreenColumns];
  uint8_t Row[ScreenRows], Up[ScreenRows], Down[ScreenRows];
  uint8_t Erase[ScreenColumns + 1], Repeat[ScreenColumns + 1];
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
  FrameLengths Lengths{}; // for one terminal's strings: a new terminal needs a new state
  // Which characters are blanks and how a blank in each attribute looks (0 to
  // 8: its background, plain; from 9 on: reversed), learnt at the first frame.
  bool LooksLearnt = false;
  bool BlankChar[256];
  uint16_t BlankLook[256];
};

// The string with its "$<5>" padding removed, cut to FrameCapMax bytes.
void FrameSetCap(FrameCap& cap, const char* text);
void FrameSetTemplate(FrameTemplate& cap, const char* text);
// The template expanded with two parameters into out (FrameCapMax bytes);
// its length, or -1 where the terminal has no such string.
int FrameExpand(const FrameTemplate& cap, int first, int second, char* out);
// The same length without the bytes, where the form allows; else -2.
int FrameTemplateLength(const FrameTemplate& cap, int first, int second);
// sgr0 holds rmacs on most terminals; then a reset also ends line drawing.
bool FrameNormalEndsAcs(const FrameTerminal& terminal);

// Entering (alternate screen, line drawing enabled): the next frame repaints all.
void FrameEnter(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out);
void FrameInvalidate(FrameState& state);
// The console image (ScreenBytes, as Console.Memory) and its cursor, row and
// column counted from 0; rows, a bit per row from 0, says which rows may have
// changed since the last frame.
void FrameDraw(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
               int cursorRow, int cursorColumn, bool cursorVisible, FrameBuffer& out,
               uint32_t rows = ConsoleAllRows);
// A cleared window with lines of code page 437 text at its top, the cursor hidden.
void FrameDrawNotice(FrameState& state, const FrameTerminal& terminal, const Text* lines, int count,
                     int rows, int columns, FrameBuffer& out);
// The whole window cleared in the terminal's own colours.
void FrameClear(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out);
// Normal colours, the cursor shown at the bottom-left, the normal screen back.
void FrameLeave(FrameState& state, const FrameTerminal& terminal, int rows, FrameBuffer& out);
void FrameAppend(FrameBuffer& out, const FrameCap& cap);
void FrameAppendBytes(FrameBuffer& out, const char* bytes, size_t length);
// Hands the gathered bytes to Spill, which must be set.
void FrameFlush(FrameBuffer& out);
