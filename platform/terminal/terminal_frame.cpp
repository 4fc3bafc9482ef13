// Frames as bytes: the cells that differ from the front copy, each reached by
// the cheapest move and drawn in the fewest colour changes.

#include "platform/terminal/terminal_frame.h"

#include <cstring>

namespace {

void Put(FrameBuffer& out, const char* bytes, size_t length) {
  if (out.Length + length > FrameBufferSize) {
    FrameFlush(out);
  }
  std::memcpy(out.Bytes + out.Length, bytes, length);
  out.Length += length;
}

void Put(FrameBuffer& out, const FrameCap& cap) {
  Put(out, cap.Bytes, cap.Length);
}

bool Blank(const FrameGlyph& glyph) {
  return glyph.Length == 1 && glyph.Bytes[0] == ' ' && !glyph.Acs;
}

// A blank shows only its background, unless reversed: then its text colour.
bool BlankLooksAlike(const FrameStyle& a, const FrameStyle& b) {
  if (a.Background != b.Background || a.Reverse != b.Reverse) {
    return false;
  }
  return !a.Reverse || (a.Foreground == b.Foreground && a.Bold == b.Bold && a.Blink == b.Blink);
}

bool CellLooksAlike(const FrameTerminal& terminal, const uint8_t* a, const uint8_t* b) {
  if (a[0] == b[0] && a[1] == b[1]) {
    return true;
  }
  return Blank(terminal.Glyphs[a[0]]) && Blank(terminal.Glyphs[b[0]]) &&
         BlankLooksAlike(terminal.Styles[a[1]], terminal.Styles[b[1]]);
}

void PutNormal(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out) {
  Put(out, terminal.Normal);
  state.Style = FrameStyle{};
  state.StyleKnown = true;
  // A reset that does not name rmacs may end line drawing or not (SGR-based
  // sets like ansi's do): then the next glyph says which it needs.
  if (FrameNormalEndsAcs(terminal)) {
    state.Acs = 0;
  } else if (state.Acs != 0) {
    state.Acs = -1;
  }
}

// The terminal's style only where it differs; what cannot be switched off
// alone (bold, blink, reverse, a colour back to the default) costs a reset.
void SetStyle(FrameState& state, const FrameTerminal& terminal, const FrameStyle& want, bool blank,
              FrameBuffer& out) {
  const FrameStyle& now = state.Style;
  if (state.StyleKnown && (now == want || (blank && BlankLooksAlike(now, want)))) {
    return;
  }
  const bool reset = !state.StyleKnown || (now.Bold && !want.Bold) || (now.Blink && !want.Blink) ||
                     (now.Reverse && !want.Reverse) ||
                     (want.Foreground < 0 && now.Foreground >= 0) ||
                     (want.Background < 0 && now.Background >= 0);
  if (reset) {
    PutNormal(state, terminal, out);
  }
  if (want.Foreground >= 0 && want.Foreground != state.Style.Foreground) {
    Put(out, terminal.Foreground[want.Foreground]);
  }
  if (want.Background >= 0 && want.Background != state.Style.Background) {
    Put(out, terminal.Background[want.Background]);
  }
  if (want.Bold && !state.Style.Bold) {
    Put(out, terminal.Bold);
  }
  if (want.Blink && !state.Style.Blink) {
    Put(out, terminal.Blink);
  }
  if (want.Reverse && !state.Style.Reverse) {
    Put(out, terminal.Reverse);
  }
  state.Style = want;
}

void SetAcs(FrameState& state, const FrameTerminal& terminal, bool on, FrameBuffer& out) {
  if (state.Acs == static_cast<int>(on)) {
    return;
  }
  Put(out, on ? terminal.EnterAcs : terminal.ExitAcs);
  state.Acs = on;
}

// After the last column the cursor waits to wrap on some terminals and has
// wrapped on others: its place is unknown until the next cursor address.
void Advance(FrameState& state, int column, int columns) {
  if (column + 1 < columns) {
    state.Column = column + 1;
  } else {
    state.Row = -1;
    state.Column = -1;
  }
}

// Rewriting the unchanged cells up to the target, when they need no change of
// colours or character set and cost fewer bytes than the cursor address.
bool WriteThrough(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
                  int column, int addressLength, FrameBuffer& out) {
  if (image == nullptr || state.Row != row || state.Column < 0 || state.Column > column ||
      !state.StyleKnown) {
    return false;
  }
  const uint8_t* cells = image + (row * ScreenColumns + state.Column) * 2;
  const int count = column - state.Column;
  int cost = 0;
  for (int i = 0; i < count; ++i) {
    const FrameGlyph& glyph = terminal.Glyphs[cells[i * 2]];
    const FrameStyle& style = terminal.Styles[cells[i * 2 + 1]];
    cost += glyph.Length;
    if (cost >= addressLength || static_cast<int>(glyph.Acs) != state.Acs ||
        !(style == state.Style || (Blank(glyph) && BlankLooksAlike(style, state.Style)))) {
      return false;
    }
  }
  for (int i = 0; i < count; ++i) {
    const FrameGlyph& glyph = terminal.Glyphs[cells[i * 2]];
    Put(out, glyph.Bytes, glyph.Length);
  }
  state.Column = column;
  return true;
}

void MoveTo(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
            int column, FrameBuffer& out) {
  if (state.Row == row && state.Column == column) {
    return;
  }
  char address[FrameCapMax];
  const int length = terminal.MoveCursor(row, column, address);
  if (WriteThrough(state, terminal, image, row, column, length, out)) {
    return;
  }
  if (!terminal.MoveInStandout && !(state.StyleKnown && state.Style == FrameStyle{})) {
    PutNormal(state, terminal, out);
  }
  Put(out, address, static_cast<size_t>(length));
  state.Row = row;
  state.Column = column;
}

void PutGlyph(FrameState& state, const FrameTerminal& terminal, const FrameGlyph& glyph,
              FrameBuffer& out) {
  SetAcs(state, terminal, glyph.Acs, out);
  Put(out, glyph.Bytes, glyph.Length);
}

void PutCell(FrameState& state, const FrameTerminal& terminal, const uint8_t* cell,
             FrameBuffer& out) {
  const FrameGlyph& glyph = terminal.Glyphs[cell[0]];
  SetStyle(state, terminal, terminal.Styles[cell[1]], Blank(glyph), out);
  PutGlyph(state, terminal, glyph, out);
}

// The last cell goes in one column early, then the cell before it is inserted
// in front of it, which pushes it into the corner without the cursor there.
void InsertLastCell(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
                    int column, FrameBuffer& out) {
  const int before = (row * ScreenColumns + column - 1) * 2;
  MoveTo(state, terminal, image, row, column - 1, out);
  PutCell(state, terminal, image + before + 2, out);
  Advance(state, column - 1, ScreenColumns);
  MoveTo(state, terminal, image, row, column - 1, out);
  Put(out, terminal.InsertCell);
  PutCell(state, terminal, image + before, out);
  Advance(state, column - 1, ScreenColumns);
  state.Front[before] = image[before];
  state.Front[before + 1] = image[before + 1];
}

// The screen's last cell on a terminal that wraps at once would scroll it:
// written with the margins off, slid in by an insert, or not at all.
bool DrawCell(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
              int column, FrameBuffer& out) {
  const bool last = row == ScreenRows - 1 && column == ScreenColumns - 1;
  const bool wraps = last && terminal.AutoMargins && !terminal.WrapDeferred;
  if (wraps && terminal.MarginsOff.Length == 0) {
    if (terminal.InsertCell.Length == 0) {
      return false;
    }
    InsertLastCell(state, terminal, image, row, column, out);
    return true;
  }
  MoveTo(state, terminal, image, row, column, out);
  if (wraps) {
    Put(out, terminal.MarginsOff);
  }
  PutCell(state, terminal, image + (row * ScreenColumns + column) * 2, out);
  if (wraps) {
    Put(out, terminal.MarginsOn);
  }
  Advance(state, column, ScreenColumns);
  return true;
}

// A run of blanks in one look, up to its last changed cell, erased in one
// string where that costs less than the blanks, even with a cursor address
// needed after it. The cursor stays at the run's start.
int EraseRun(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
             int column, bool all, FrameBuffer& out) {
  const uint8_t* cells = image + row * ScreenColumns * 2;
  const uint8_t* front = state.Front + row * ScreenColumns * 2;
  const FrameStyle& style = terminal.Styles[cells[column * 2 + 1]];
  if (terminal.EraseCells == nullptr || style.Reverse ||
      !Blank(terminal.Glyphs[cells[column * 2]])) {
    return 0;
  }
  int count = 0;
  for (int c = column; c < ScreenColumns; ++c) {
    if (!Blank(terminal.Glyphs[cells[c * 2]]) ||
        !BlankLooksAlike(terminal.Styles[cells[c * 2 + 1]], style)) {
      break;
    }
    if (all || !CellLooksAlike(terminal, front + c * 2, cells + c * 2)) {
      count = c - column + 1;
    }
  }
  char erase[FrameCapMax];
  const int eraseLength = terminal.EraseCells(count, erase);
  if (count <= eraseLength) {
    return 0;
  }
  char address[FrameCapMax];
  if (column + count < ScreenColumns &&
      count <= eraseLength + terminal.MoveCursor(row, column + count, address)) {
    return 0;
  }
  MoveTo(state, terminal, image, row, column, out);
  SetStyle(state, terminal, style, true, out);
  Put(out, erase, static_cast<size_t>(eraseLength));
  return count;
}

void SetCursorVisible(FrameState& state, const FrameTerminal& terminal, bool visible,
                      FrameBuffer& out) {
  if (state.CursorVisible != static_cast<int>(visible)) {
    Put(out, visible ? terminal.ShowCursor : terminal.HideCursor);
    state.CursorVisible = visible;
  }
}

void ClearWindow(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out) {
  // A reset first: terminals that erase in the current background would
  // otherwise paint the whole window in the last cell's colour.
  PutNormal(state, terminal, out);
  Put(out, terminal.Clear);
  // clear homes the cursor; without it the cells are painted over all the same
  state.Row = terminal.Clear.Length > 0 ? 0 : -1;
  state.Column = state.Row;
}

} // namespace

void FrameSetCap(FrameCap& cap, const char* text) {
  cap.Length = 0;
  for (size_t i = 0; text != nullptr && text[i] != 0 && cap.Length < FrameCapMax; ++i) {
    // padding is a delay for slow terminals of old, not something to send
    if (text[i] == '$' && text[i + 1] == '<') {
      const char* end = std::strchr(text + i, '>');
      if (end != nullptr) {
        i = static_cast<size_t>(end - text);
        continue;
      }
    }
    cap.Bytes[cap.Length++] = text[i];
  }
}

bool FrameNormalEndsAcs(const FrameTerminal& terminal) {
  const FrameCap& normal = terminal.Normal;
  const FrameCap& exit = terminal.ExitAcs;
  if (exit.Length == 0 || exit.Length > normal.Length) {
    return false;
  }
  for (int i = 0; i + exit.Length <= normal.Length; ++i) {
    if (std::memcmp(normal.Bytes + i, exit.Bytes, exit.Length) == 0) {
      return true;
    }
  }
  return false;
}

void FrameEnter(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out) {
  Put(out, terminal.EnterScreen);
  Put(out, terminal.EnableAcs);
  FrameInvalidate(state);
  state.StyleKnown = false;
  state.Acs = 0;
}

void FrameInvalidate(FrameState& state) {
  state.FrontValid = false;
  state.Row = -1;
  state.Column = -1;
  state.CursorVisible = -1;
}

void FrameDraw(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
               int cursorRow, int cursorColumn, bool cursorVisible, FrameBuffer& out) {
  const bool all = !state.FrontValid;
  if (all) {
    ClearWindow(state, terminal, out);
  }
  constexpr int RowBytes = ScreenColumns * 2;
  for (int row = 0; row < ScreenRows; ++row) {
    const uint8_t* back = image + row * RowBytes;
    uint8_t* front = state.Front + row * RowBytes;
    if (!all && std::memcmp(front, back, RowBytes) == 0) {
      continue;
    }
    for (int column = 0; column < ScreenColumns; ++column) {
      uint8_t* shown = front + column * 2;
      const uint8_t* wanted = back + column * 2;
      if (!all && CellLooksAlike(terminal, shown, wanted)) {
        continue;
      }
      const int erased = EraseRun(state, terminal, image, row, column, all, out);
      if (erased > 0) {
        std::memcpy(shown, wanted, static_cast<size_t>(erased) * 2);
        column += erased - 1;
        continue;
      }
      if (DrawCell(state, terminal, image, row, column, out)) {
        shown[0] = wanted[0];
        shown[1] = wanted[1];
      }
    }
  }
  state.FrontValid = true;
  // Hidden or not, the cursor stands where the console has it: terminals place
  // input methods and screen readers by it.
  MoveTo(state, terminal, image, cursorRow, cursorColumn, out);
  SetCursorVisible(state, terminal, cursorVisible, out);
}

void FrameDrawNotice(FrameState& state, const FrameTerminal& terminal, const Text* lines, int count,
                     int rows, int columns, FrameBuffer& out) {
  ClearWindow(state, terminal, out);
  for (int row = 0; row < count && row < rows; ++row) {
    const Text& line = lines[row];
    for (int column = 0; column < line.Length && column < columns; ++column) {
      const FrameGlyph& glyph = terminal.Glyphs[static_cast<uint8_t>(line.Chars[column])];
      MoveTo(state, terminal, nullptr, row, column, out);
      SetStyle(state, terminal, terminal.Styles[StartAttribute], Blank(glyph), out);
      PutGlyph(state, terminal, glyph, out);
      Advance(state, column, columns);
    }
  }
  SetCursorVisible(state, terminal, false, out);
  state.FrontValid = false; // the screen comes back whole
}

void FrameClear(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out) {
  ClearWindow(state, terminal, out);
  state.FrontValid = false;
}

void FrameLeave(FrameState& state, const FrameTerminal& terminal, int rows, FrameBuffer& out) {
  PutNormal(state, terminal, out);
  Put(out, terminal.DefaultColours);
  SetAcs(state, terminal, false, out);
  char address[FrameCapMax];
  Put(out, address, static_cast<size_t>(terminal.MoveCursor(rows > 0 ? rows - 1 : 0, 0, address)));
  Put(out, terminal.ShowCursor);
  Put(out, terminal.ExitScreen);
  // a carriage return, so that the shell's tab stops count from the left again
  Put(out, "\r", 1);
  FrameInvalidate(state);
  state.CursorVisible = 1;
}

void FrameAppend(FrameBuffer& out, const FrameCap& cap) {
  Put(out, cap);
}

void FrameFlush(FrameBuffer& out) {
  if (out.Length > 0 && out.Spill != nullptr) {
    out.Spill(out);
  }
  out.Length = 0;
}
