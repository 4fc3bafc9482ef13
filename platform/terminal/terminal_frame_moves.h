#pragma once
// Inside the frame builder: the cheapest way for the cursor from where it
// stands to a cell, among the terminal's moves and writing the cells on the
// way, and the lengths of the strings that take a count.

#include "platform/terminal/terminal_frame.h"

// The cost of a string the terminal lacks: never the cheapest.
constexpr int FrameNoWay = 1 << 20;

struct FrameMove {
  int Cost = 0;
  uint8_t Vertical = 0;   // how the row is reached
  uint8_t Horizontal = 0; // ... then the column
  bool Reset = false;     // the colours go first: moves would change them (no msgr)
};

// Where the cursor stands and what it writes with: what a move depends on.
struct FrameCursor {
  int Row = -1, Column = -1;
  bool StyleKnown = false;
  FrameStyle Style;
  int Acs = 0;
};

FrameCursor FrameCursorOf(const FrameState& state);

// The move from there to (row, column). image, where given, holds the wanted
// cells, which the cursor may write on its way where they come out as shown.
// The state only lends its learnt lengths.
FrameMove FramePlanMove(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
                        const FrameCursor& from, int row, int column);
// Sends a plan made for the same target and state; the caller has reset the
// colours where the plan says so.
void FrameSendMove(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
                   const FrameMove& move, int row, int column, FrameBuffer& out);

int FrameEraseLength(FrameState& state, const FrameTerminal& terminal, int count);
int FrameRepeatLength(FrameState& state, const FrameTerminal& terminal, int count);

inline bool FrameBlank(const FrameGlyph& glyph) {
  return glyph.Length == 1 && glyph.Bytes[0] == ' ' && !glyph.Acs;
}
// A blank shows only its background, unless reversed: then its text colour.
bool FrameBlankLooksAlike(const FrameStyle& a, const FrameStyle& b);
// Writing the cell now would show it as wanted, colours and character set as they are.
bool FrameWritesAlike(const FrameCursor& cursor, const FrameTerminal& terminal,
                      const uint8_t* cell);
