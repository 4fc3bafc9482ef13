#pragma once
// Inside the frame builder: what all its parts use (bytes into the frame, how
// cells look, colours and line drawing, where the cursor goes) and the drawing
// of the changed cells, each run in its cheapest form.

#include <cstring>

#include "platform/terminal/terminal_frame.h"
#include "platform/terminal/terminal_frame_moves.h"

constexpr int FrameLastRow = ScreenRows - 1;
constexpr int FrameLastColumn = ScreenColumns - 1;
// From here on a look is that of a reversed blank; below it, a background.
constexpr uint16_t FrameFirstReversedLook = 9;

inline void FramePut(FrameBuffer& out, const char* bytes, size_t length) {
  if (out.Length + length > FrameBufferSize) {
    FrameFlush(out);
  }
  std::memcpy(out.Bytes + out.Length, bytes, length);
  out.Length += length;
}

inline void FramePut(FrameBuffer& out, const FrameCap& cap) {
  FramePut(out, cap.Bytes, cap.Length);
}

inline void FramePutTemplate(FrameBuffer& out, const FrameTemplate& cap, int first, int second) {
  char bytes[FrameCapMax];
  const int n = FrameExpand(cap, first, second, bytes);
  if (n > 0) {
    FramePut(out, bytes, static_cast<size_t>(n));
  }
}

inline const uint8_t* FrameCellOf(const uint8_t* image, int row, int column) {
  return image + (row * ScreenColumns + column) * 2;
}

inline bool FrameCellLooksAlike(const FrameState& state, const uint8_t* a, const uint8_t* b) {
  return (a[0] == b[0] && a[1] == b[1]) || (state.BlankChar[a[0]] && state.BlankChar[b[0]] &&
                                            state.BlankLook[a[1]] == state.BlankLook[b[1]]);
}

// A blank that erasing or any text colour shows as wanted: not reversed.
inline bool FramePlainBlank(const FrameState& state, const uint8_t* cell) {
  return state.BlankChar[cell[0]] && state.BlankLook[cell[1]] < FrameFirstReversedLook;
}

// Both plain blanks on the same background.
inline bool FrameSamePlainBlank(const FrameState& state, const uint8_t* cell, uint16_t look) {
  return state.BlankChar[cell[0]] && state.BlankLook[cell[1]] == look;
}

// Colours and line drawing (terminal_frame_styles.cpp).
void FramePutNormal(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out);
// The terminal's style only where it differs, from where it is or from a
// reset, whichever is shorter.
void FrameSetStyle(FrameState& state, const FrameTerminal& terminal, const FrameStyle& want,
                   FrameBuffer& out);
// The style to write or erase blanks in; next, where given, the style of the
// glyph that follows them.
FrameStyle FrameBlankStyle(const FrameState& state, const FrameStyle& wanted,
                           const FrameStyle* next);
void FrameSetAcs(FrameState& state, const FrameTerminal& terminal, bool on, FrameBuffer& out);

// The cursor (terminal_frame_cells.cpp).
void FrameAdvance(FrameState& state, int column, int columns);
void FrameMoveTo(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
                 int column, FrameBuffer& out);
void FramePutGlyph(FrameState& state, const FrameTerminal& terminal, const FrameGlyph& glyph,
                   FrameBuffer& out);

// The frame's work: the cells that look different, in screen order.
struct FrameChanges {
  uint16_t Cells[ScreenRows * ScreenColumns];
  int Count = 0;
  int EndRow = 0, EndColumn = 0; // where the cursor goes once they are drawn
  int Row(int i) const { return Cells[i] / ScreenColumns; }
  int Column(int i) const { return Cells[i] % ScreenColumns; }
};

// Draws the changed cells, in screen order.
void FrameDrawChanges(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
                      const FrameChanges& changes, FrameBuffer& out);
