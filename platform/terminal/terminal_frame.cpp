// Frames as bytes: the cells that look different from the front copy, in screen
// order, each run of them in its cheapest form (written, repeated or erased),
// reached by the cheapest move and drawn in the fewest colour changes.

#include "platform/terminal/terminal_frame.h"

#include <cstring>

#include "platform/terminal/terminal_frame_moves.h"
#include "platform/terminal/terminal_parameters.h"

namespace {

constexpr int LastRow = ScreenRows - 1;
constexpr int LastColumn = ScreenColumns - 1;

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

void PutTemplate(FrameBuffer& out, const FrameTemplate& cap, int first, int second) {
  char bytes[FrameCapMax];
  const int n = FrameExpand(cap, first, second, bytes);
  if (n > 0) {
    Put(out, bytes, static_cast<size_t>(n));
  }
}

const uint8_t* CellOf(const uint8_t* image, int row, int column) {
  return image + (row * ScreenColumns + column) * 2;
}

constexpr uint16_t FirstReversedLook = 9;

// Tables, for every cell of a frame asks.
void LearnLooks(FrameState& state, const FrameTerminal& terminal) {
  for (int i = 0; i < 256; ++i) {
    state.BlankChar[i] = FrameBlank(terminal.Glyphs[i]);
    const FrameStyle& style = terminal.Styles[i];
    state.BlankLook[i] = static_cast<uint16_t>(style.Background + 1);
    for (int j = 0; style.Reverse && j <= i; ++j) {
      if (FrameBlankLooksAlike(style, terminal.Styles[j])) {
        state.BlankLook[i] = static_cast<uint16_t>(FirstReversedLook + j);
        break;
      }
    }
  }
  state.LooksLearnt = true;
}

bool CellLooksAlike(const FrameState& state, const uint8_t* a, const uint8_t* b) {
  return (a[0] == b[0] && a[1] == b[1]) || (state.BlankChar[a[0]] && state.BlankChar[b[0]] &&
                                            state.BlankLook[a[1]] == state.BlankLook[b[1]]);
}

// A blank that erasing or any text colour shows as wanted: not reversed.
bool PlainBlank(const FrameState& state, const uint8_t* cell) {
  return state.BlankChar[cell[0]] && state.BlankLook[cell[1]] < FirstReversedLook;
}

// Both plain blanks on the same background.
bool SamePlainBlank(const FrameState& state, const uint8_t* cell, uint16_t look) {
  return state.BlankChar[cell[0]] && state.BlankLook[cell[1]] == look;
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

// Bold, blink, reverse and a colour back to the default cannot be switched off
// alone: only a reset does that.
bool Reachable(const FrameStyle& now, const FrameStyle& want) {
  return !(now.Bold && !want.Bold) && !(now.Blink && !want.Blink) &&
         !(now.Reverse && !want.Reverse) && !(want.Foreground < 0 && now.Foreground >= 0) &&
         !(want.Background < 0 && now.Background >= 0);
}

int PartsCost(const FrameTerminal& terminal, const FrameStyle& now, const FrameStyle& want) {
  int cost = 0;
  if (want.Foreground >= 0 && want.Foreground != now.Foreground) {
    cost += terminal.Foreground[want.Foreground].Length;
  }
  if (want.Background >= 0 && want.Background != now.Background) {
    cost += terminal.Background[want.Background].Length;
  }
  cost += (want.Bold && !now.Bold ? terminal.Bold.Length : 0) +
          (want.Blink && !now.Blink ? terminal.Blink.Length : 0) +
          (want.Reverse && !now.Reverse ? terminal.Reverse.Length : 0);
  return cost;
}

// The terminal's style only where it differs, from where it is or from a
// reset, whichever is shorter.
void SetStyle(FrameState& state, const FrameTerminal& terminal, const FrameStyle& want,
              FrameBuffer& out) {
  if (state.StyleKnown && state.Style == want) {
    return;
  }
  const bool onward = state.StyleKnown && Reachable(state.Style, want);
  const int fresh = terminal.Normal.Length + PartsCost(terminal, FrameStyle{}, want);
  if (!onward || fresh < PartsCost(terminal, state.Style, want)) {
    PutNormal(state, terminal, out);
  }
  const FrameStyle& now = state.Style;
  if (want.Foreground >= 0 && want.Foreground != now.Foreground) {
    Put(out, terminal.Foreground[want.Foreground]);
  }
  if (want.Background >= 0 && want.Background != now.Background) {
    Put(out, terminal.Background[want.Background]);
  }
  if (want.Bold && !now.Bold) {
    Put(out, terminal.Bold);
  }
  if (want.Blink && !now.Blink) {
    Put(out, terminal.Blink);
  }
  if (want.Reverse && !now.Reverse) {
    Put(out, terminal.Reverse);
  }
  state.Style = want;
}

// The style to write or erase blanks in: the next glyph's where it shows the
// same background (it is needed there anyway), else the one in force with only
// the background changed, for the text colour does not show.
FrameStyle BlankStyle(const FrameState& state, const FrameStyle& wanted, const FrameStyle* next) {
  if (next != nullptr && FrameBlankLooksAlike(*next, wanted)) {
    return *next;
  }
  if (state.StyleKnown && FrameBlankLooksAlike(state.Style, wanted)) {
    return state.Style;
  }
  if (!state.StyleKnown || state.Style.Reverse || wanted.Reverse) {
    return wanted;
  }
  FrameStyle kept = state.Style;
  kept.Background = wanted.Background;
  return Reachable(state.Style, kept) ? kept : wanted;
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

void MoveTo(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
            int column, FrameBuffer& out) {
  const FrameMove move = FramePlanMove(state, terminal, image, FrameCursorOf(state), row, column);
  if (move.Reset) {
    PutNormal(state, terminal, out);
  }
  FrameSendMove(state, terminal, image, move, row, column, out);
}

void PutGlyph(FrameState& state, const FrameTerminal& terminal, const FrameGlyph& glyph,
              FrameBuffer& out) {
  SetAcs(state, terminal, glyph.Acs, out);
  Put(out, glyph.Bytes, glyph.Length);
}

void PutCell(FrameState& state, const FrameTerminal& terminal, const uint8_t* cell,
             FrameBuffer& out) {
  const FrameGlyph& glyph = terminal.Glyphs[cell[0]];
  const FrameStyle& style = terminal.Styles[cell[1]];
  SetStyle(state, terminal, FrameBlank(glyph) ? BlankStyle(state, style, nullptr) : style, out);
  PutGlyph(state, terminal, glyph, out);
}

void Show(FrameState& state, const uint8_t* image, int row, int first, int last) {
  const int at = (row * ScreenColumns + first) * 2;
  std::memcpy(state.Front + at, image + at, static_cast<size_t>(last - first + 1) * 2);
}

// The last cell goes in one column early, then the cell before it is inserted
// in front of it, which pushes it into the corner without the cursor there.
void InsertLastCell(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
                    int column, FrameBuffer& out) {
  MoveTo(state, terminal, image, row, column - 1, out);
  PutCell(state, terminal, CellOf(image, row, column), out);
  Advance(state, column - 1, ScreenColumns);
  MoveTo(state, terminal, image, row, column - 1, out);
  Put(out, terminal.InsertCell);
  PutCell(state, terminal, CellOf(image, row, column - 1), out);
  Advance(state, column - 1, ScreenColumns);
  Show(state, image, row, column - 1, column - 1);
}

bool WrapsAtOnce(const FrameTerminal& terminal) {
  return terminal.AutoMargins && !terminal.WrapDeferred;
}

// The screen's last cell on a terminal that wraps at once would scroll it:
// written with the margins off, slid in by an insert, or not at all.
void DrawCell(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
              int column, FrameBuffer& out) {
  const bool wraps = row == LastRow && column == LastColumn && WrapsAtOnce(terminal);
  if (wraps && terminal.MarginsOff.Length == 0) {
    if (terminal.InsertCell.Length > 0) {
      InsertLastCell(state, terminal, image, row, column, out);
      Show(state, image, row, column, column);
    }
    return;
  }
  MoveTo(state, terminal, image, row, column, out);
  if (wraps) {
    Put(out, terminal.MarginsOff);
  }
  PutCell(state, terminal, CellOf(image, row, column), out);
  if (wraps) {
    Put(out, terminal.MarginsOn);
  }
  Advance(state, column, ScreenColumns);
  Show(state, image, row, column, column);
}

// The frame's work: the cells that look different, in screen order.
struct Changes {
  uint16_t Cells[ScreenRows * ScreenColumns];
  int Count = 0;
  int EndRow = 0, EndColumn = 0; // where the cursor goes once they are drawn
  int Row(int i) const { return Cells[i] / ScreenColumns; }
  int Column(int i) const { return Cells[i] % ScreenColumns; }
};

// Cells that only look alike are taken into the front copy as they are wanted,
// so that their row compares equal from now on. Only the rows the console has
// written are looked at, eight bytes at a time.
void CollectChanges(FrameState& state, const uint8_t* image, bool all, uint32_t rows,
                    Changes& changes) {
  constexpr int RowBytes = ScreenColumns * 2;
  for (int row = 0; row < ScreenRows; ++row) {
    if (!all && (rows & (1u << row)) == 0) {
      continue;
    }
    const uint8_t* back = image + row * RowBytes;
    uint8_t* front = state.Front + row * RowBytes;
    for (int word = 0; word < RowBytes; word += 8) {
      uint64_t shownWord = 0;
      uint64_t wantedWord = 0;
      std::memcpy(&shownWord, front + word, 8);
      std::memcpy(&wantedWord, back + word, 8);
      if (!all && shownWord == wantedWord) {
        continue;
      }
      for (int at = word; at < word + 8; at += 2) {
        uint8_t* shown = front + at;
        const uint8_t* wanted = back + at;
        if (!all && shown[0] == wanted[0] && shown[1] == wanted[1]) {
          continue;
        }
        if (!all && CellLooksAlike(state, shown, wanted)) {
          shown[0] = wanted[0];
          shown[1] = wanted[1];
          continue;
        }
        changes.Cells[changes.Count++] = static_cast<uint16_t>(row * ScreenColumns + at / 2);
      }
    }
  }
}

// The last changed cell from i on that lies in the same row at or before last.
int LastWithin(const Changes& changes, int i, int last) {
  const int row = changes.Row(i);
  int j = i;
  while (j + 1 < changes.Count && changes.Row(j + 1) == row && changes.Column(j + 1) <= last) {
    ++j;
  }
  return j;
}

// Blanks of one look from column `from` up to `to` on a row.
bool BlanksBetween(const FrameState& state, const uint8_t* image, int row, int from, int to,
                   uint16_t look) {
  for (int c = from; c < to; ++c) {
    if (!SamePlainBlank(state, CellOf(image, row, c), look)) {
      return false;
    }
  }
  return true;
}

// What getting to the next change costs from a place; a run of blanks there
// can start in the cursor's column, left of its first change (see DrawBlanks).
int MoveCost(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
             const FrameCursor& from, const Changes& changes, int next) {
  const bool done = next >= changes.Count;
  const int row = done ? changes.EndRow : changes.Row(next);
  const int column = done ? changes.EndColumn : changes.Column(next);
  const int cost = FramePlanMove(state, terminal, image, from, row, column).Cost;
  if (done || from.Column < 0 || from.Column >= column) {
    return cost;
  }
  const uint8_t* cell = CellOf(image, row, column);
  if (!PlainBlank(state, cell) ||
      !BlanksBetween(state, image, row, from.Column, column, state.BlankLook[cell[1]])) {
    return cost;
  }
  const int early = FramePlanMove(state, terminal, image, from, row, from.Column).Cost;
  return early < cost ? early : cost;
}

enum class BlankWay : uint8_t { Write, Repeat, EraseCells, EraseLine };

// A run of changed blanks in one look, up to its last changed cell, in the
// cheapest of its forms, counting the move to what comes after it: written out
// or repeated (the cursor then stands behind them) or erased (it stays).
int DrawBlanks(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
               const Changes& changes, int i, FrameBuffer& out) {
  const int row = changes.Row(i);
  const int column = changes.Column(i);
  const uint8_t attribute = CellOf(image, row, column)[1];
  const FrameStyle& wanted = terminal.Styles[attribute];
  int end = column;
  while (end < LastColumn &&
         SamePlainBlank(state, CellOf(image, row, end + 1), state.BlankLook[attribute])) {
    ++end;
  }
  const int j = LastWithin(changes, i, end);
  const int last = changes.Column(j);
  const int count = last - column + 1;
  const bool corner = row == LastRow && last == LastColumn && WrapsAtOnce(terminal);
  const bool erasable = terminal.EraseCells.Text[0] != 0 || terminal.EraseLine.Length > 0;
  if (corner && !erasable) {
    for (int k = i; k <= j; ++k) {
      DrawCell(state, terminal, image, row, changes.Column(k), out);
    }
    return j + 1;
  }
  const bool nextOnRow = j + 1 < changes.Count && changes.Row(j + 1) == row;
  const uint8_t* nextCell = nextOnRow ? CellOf(image, row, changes.Column(j + 1)) : nullptr;
  const FrameStyle* next =
      nextCell != nullptr && !PlainBlank(state, nextCell) ? &terminal.Styles[nextCell[1]] : nullptr;
  const FrameStyle style = BlankStyle(state, wanted, next);

  // The ways to make the run, each with the moves into it and on to what
  // comes next. A repeat or an erase may start left of the run on blanks that
  // look the same, where the cursor stands already; an erase leaves the cursor
  // where it starts, so a few blanks written first can put it in the column
  // the next move wants.
  const FrameCursor now = FrameCursorOf(state);
  const bool done = j + 1 >= changes.Count;
  const int nextColumn = done ? changes.EndColumn : changes.Column(j + 1);
  int starts[2] = {column, -1};
  if (state.Row >= 0 && state.Column >= 0 && state.Column < column &&
      BlanksBetween(state, image, row, state.Column, column, state.BlankLook[attribute])) {
    starts[1] = state.Column;
  }
  const int acsOff = state.Acs == 0 ? 0 : terminal.ExitAcs.Length;
  FrameCursor behind{row, last + 1, true, style, 0};
  if (last == LastColumn) {
    behind.Row = -1;
    behind.Column = -1;
  }
  const int after = MoveCost(state, terminal, image, behind, changes, j + 1);
  BlankWay way = BlankWay::Write;
  int first = column;
  int lead = 0;
  int best = FrameNoWay;
  for (const int from : starts) {
    if (from < 0) {
      continue;
    }
    const int in = FramePlanMove(state, terminal, image, now, row, from).Cost;
    const int span = last - from + 1;
    auto consider = [&](int cost, BlankWay kind, int k) {
      if (cost < best) {
        best = cost;
        way = kind;
        first = from;
        lead = k;
      }
    };
    if (!corner && from == column) {
      consider(in + count + acsOff + after, BlankWay::Write, 0);
    }
    if (!corner && span >= 3) {
      consider(in + FrameRepeatLength(state, terminal, span) + acsOff + after, BlankWay::Repeat, 0);
    }
    for (const int k : {0, from == column ? nextColumn - column : -1}) {
      if (k < 0 || k >= span || (k > 0 && corner && from + k > LastColumn - 1)) {
        continue;
      }
      const FrameCursor at{row, from + k, true, style, k > 0 ? 0 : state.Acs};
      const int written = in + k + (k > 0 ? acsOff : 0);
      const int stay = MoveCost(state, terminal, image, at, changes, j + 1);
      consider(written + FrameEraseLength(state, terminal, span - k) + stay, BlankWay::EraseCells,
               k);
      if (end == LastColumn && terminal.EraseLine.Length > 0) {
        consider(written + terminal.EraseLine.Length + stay, BlankWay::EraseLine, k);
      }
    }
  }

  MoveTo(state, terminal, image, row, first, out);
  SetStyle(state, terminal, style, out);
  if (lead > 0) {
    SetAcs(state, terminal, false, out);
    for (int k = 0; k < lead; ++k) {
      Put(out, " ", 1);
    }
    state.Column = first + lead;
  }
  switch (way) {
  case BlankWay::Write:
    SetAcs(state, terminal, false, out);
    for (int k = 0; k < count; ++k) {
      Put(out, " ", 1);
    }
    Advance(state, last, ScreenColumns);
    break;
  case BlankWay::Repeat:
    SetAcs(state, terminal, false, out);
    PutTemplate(out, terminal.Repeat, ' ', last - first + 1);
    Advance(state, last, ScreenColumns);
    break;
  case BlankWay::EraseCells:
    PutTemplate(out, terminal.EraseCells, last - first + 1 - lead, 0);
    break;
  case BlankWay::EraseLine:
    Put(out, terminal.EraseLine);
    Show(state, image, row, first, LastColumn);
    break;
  }
  Show(state, image, row, first, last);
  return j + 1;
}

bool SameLook(const FrameTerminal& terminal, const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && terminal.Styles[a[1]] == terminal.Styles[b[1]];
}

bool WritesAsIs(const FrameState& state, const FrameTerminal& terminal, const uint8_t* cell) {
  const FrameGlyph& glyph = terminal.Glyphs[cell[0]];
  const FrameStyle& style = terminal.Styles[cell[1]];
  return static_cast<int>(glyph.Acs) == state.Acs &&
         (style == state.Style || (FrameBlank(glyph) && FrameBlankLooksAlike(style, state.Style)));
}

// Text goes on where the cursor stands, in the colours in force: each cell as
// it comes, up to a gap, a colour change, a run worth repeating or erasing, or
// the corner that needs care. Blanks go along where one or two stand between
// changed text (no erase or repeat is shorter).
// One or two unchanged cells before the next change, written again as they
// are: no move is shorter than the one or two bytes (a tie at most).
bool WriteGap(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
              int column, FrameBuffer& out) {
  const int from = state.Column;
  if (state.Row != row || from >= column || column - from > 2) {
    return from == column && state.Row == row;
  }
  for (int c = from; c < column; ++c) {
    const uint8_t* cell = CellOf(image, row, c);
    if (terminal.Glyphs[cell[0]].Length != 1 || !WritesAsIs(state, terminal, cell)) {
      return false;
    }
  }
  for (int c = from; c < column; ++c) {
    Put(out, terminal.Glyphs[CellOf(image, row, c)[0]].Bytes, 1);
  }
  state.Column = column;
  return true;
}

int WriteOn(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
            const Changes& changes, int k, FrameBuffer& out) {
  const bool repeats = terminal.Repeat.Text[0] != 0;
  while (k < changes.Count && state.StyleKnown && state.Row == changes.Row(k)) {
    const int row = changes.Row(k);
    const int column = changes.Column(k);
    const uint8_t* cell = CellOf(image, row, column);
    const bool blank = PlainBlank(state, cell);
    const bool repeated = !blank && repeats && column + 2 < ScreenColumns &&
                          SameLook(terminal, cell, CellOf(image, row, column + 1)) &&
                          SameLook(terminal, cell, CellOf(image, row, column + 2));
    // blanks and repeats find their own start, maybe left of the gap
    const bool adjacent = state.Column == column;
    if (!WritesAsIs(state, terminal, cell) || (!adjacent && (blank || repeated)) ||
        !WriteGap(state, terminal, image, row, column, out)) {
      break;
    }
    if (row == LastRow && column == LastColumn) {
      break;
    }
    if (blank) {
      int blanks = 1;
      while (blanks < 3 && k + blanks < changes.Count &&
             changes.Cells[k + blanks] == changes.Cells[k] + blanks &&
             PlainBlank(state, CellOf(image, row, column + blanks)) &&
             WritesAsIs(state, terminal, CellOf(image, row, column + blanks))) {
        ++blanks;
      }
      const bool textAfter = blanks < 3 && k + blanks < changes.Count &&
                             changes.Cells[k + blanks] == changes.Cells[k] + blanks &&
                             changes.Column(k + blanks) > column;
      if (!textAfter) {
        break;
      }
    } else if (repeated) {
      break;
    }
    const FrameGlyph& glyph = terminal.Glyphs[cell[0]];
    Put(out, glyph.Bytes, glyph.Length);
    Advance(state, column, ScreenColumns);
    Show(state, image, row, column, column);
    ++k;
  }
  return k;
}

// A changed cell that is not a plain blank; with the cells after it that show
// the same one-byte character in the same colours, repeated where that is shorter.
int DrawGlyphs(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
               const Changes& changes, int i, FrameBuffer& out) {
  const int row = changes.Row(i);
  const int column = changes.Column(i);
  const uint8_t* cell = CellOf(image, row, column);
  const FrameGlyph& glyph = terminal.Glyphs[cell[0]];
  if (glyph.Length == 1 && terminal.Repeat.Text[0] != 0) {
    int end = column;
    const int stop = row == LastRow && WrapsAtOnce(terminal) ? LastColumn - 1 : LastColumn;
    while (end < stop && SameLook(terminal, CellOf(image, row, end + 1), cell)) {
      ++end;
    }
    const int j = LastWithin(changes, i, end);
    const int count = changes.Column(j) - column + 1;
    if (count >= 3 && FrameRepeatLength(state, terminal, count) < count) {
      MoveTo(state, terminal, image, row, column, out);
      SetStyle(state, terminal, terminal.Styles[cell[1]], out);
      SetAcs(state, terminal, glyph.Acs, out);
      PutTemplate(out, terminal.Repeat, static_cast<unsigned char>(glyph.Bytes[0]), count);
      Advance(state, changes.Column(j), ScreenColumns);
      Show(state, image, row, column, changes.Column(j));
      return j + 1;
    }
  }
  DrawCell(state, terminal, image, row, column, out);
  return WriteOn(state, terminal, image, changes, i + 1, out);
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

// The attribute of the most common plain blank, by background; -1 if none.
int CommonBlank(const FrameState& state, const uint8_t* image) {
  int seen[9] = {};
  int attribute[9] = {};
  for (int i = 0; i < ScreenBytes; i += 2) {
    if (PlainBlank(state, image + i)) {
      const int b = state.BlankLook[image[i + 1]];
      attribute[b] = image[i + 1];
      ++seen[b];
    }
  }
  int best = 0;
  for (int b = 1; b < 9; ++b) {
    best = seen[b] > seen[best] ? b : best;
  }
  return seen[best] > 0 ? attribute[best] : -1;
}

// A repaint starts from a cleared window. Where the clear takes the background
// in force, it is the one most blanks want, which then need not be drawn (not
// where the clear's move to the corner may lose the colours: no msgr).
bool ClearForRepaint(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
                     FrameBuffer& out) {
  const bool keeps = terminal.ClearsInColour && terminal.MoveInStandout;
  const int fill = keeps && terminal.Clear.Length > 0 ? CommonBlank(state, image) : -1;
  if (fill < 0) {
    ClearWindow(state, terminal, out);
    return false;
  }
  FrameStyle ground;
  ground.Background = terminal.Styles[fill].Background;
  PutNormal(state, terminal, out);
  SetStyle(state, terminal, ground, out);
  Put(out, terminal.Clear);
  state.Row = 0;
  state.Column = 0;
  for (int i = 0; i < ScreenBytes; i += 2) {
    state.Front[i] = ' ';
    state.Front[i + 1] = static_cast<uint8_t>(fill);
  }
  return true;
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

void FrameSetTemplate(FrameTemplate& cap, const char* text) {
  cap = FrameTemplate{};
  if (text == nullptr || std::strlen(text) >= sizeof cap.Text) {
    return;
  }
  std::memcpy(cap.Text, text, std::strlen(text));
  int literal = 0;
  bool pushed = false;
  for (const char* p = cap.Text; *p != 0;) {
    if (p[0] == '$' && p[1] == '<' && std::strchr(p, '>') != nullptr) {
      p = std::strchr(p, '>') + 1;
    } else if (p[0] != '%' || p[1] == '%') {
      ++literal;
      p += p[0] == '%' ? 2 : 1;
    } else if (p[1] == 'i' && !pushed) {
      cap.Increment = true;
      p += 2;
    } else if (p[1] == 'p' && (p[2] == '1' || p[2] == '2') && p[3] == '%' && p[4] == 'd') {
      ++cap.Printed[p[2] - '1'];
      pushed = true;
      p += 5;
    } else {
      return; // another form: priced by expanding
    }
  }
  cap.Literal = static_cast<int8_t>(literal < FrameTemplateMax ? literal : -1);
}

int FrameTemplateLength(const FrameTemplate& cap, int first, int second) {
  if (cap.Text[0] == 0) {
    return -1;
  }
  if (cap.Literal < 0 || first < 0 || second < 0) {
    return -2;
  }
  auto digits = [&cap](int value) {
    value += cap.Increment ? 1 : 0;
    int n = 1;
    for (; value >= 10; value /= 10) {
      ++n;
    }
    return n;
  };
  const int length = cap.Literal + cap.Printed[0] * digits(first) + cap.Printed[1] * digits(second);
  return length <= FrameCapMax ? length : -1;
}

int FrameExpand(const FrameTemplate& cap, int first, int second, char* out) {
  const int length = FrameTemplateLength(cap, first, second);
  if (length == -1) {
    return -1;
  }
  if (length < 0) {
    const int parameters[2] = {first, second};
    return ExpandParameters(cap.Text, parameters, 2, out, FrameCapMax);
  }
  // the usual form, written straight out
  const int add = cap.Increment ? 1 : 0;
  int n = 0;
  for (const char* p = cap.Text; *p != 0;) {
    if (p[0] == '$' && p[1] == '<') {
      p = std::strchr(p, '>') + 1;
    } else if (p[0] != '%' || p[1] == '%') {
      out[n++] = p[0];
      p += p[0] == '%' ? 2 : 1;
    } else if (p[1] == 'i') {
      p += 2;
    } else {
      char digits[12];
      int d = 0;
      for (int value = (p[2] == '1' ? first : second) + add; d == 0 || value > 0; value /= 10) {
        digits[d++] = static_cast<char>('0' + value % 10);
      }
      while (d > 0) {
        out[n++] = digits[--d];
      }
      p += 5;
    }
  }
  return n;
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
  state.LooksLearnt = false;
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
               int cursorRow, int cursorColumn, bool cursorVisible, FrameBuffer& out,
               uint32_t rows) {
  if (!state.LooksLearnt) {
    LearnLooks(state, terminal);
  }
  const bool repaint = !state.FrontValid;
  const bool all = repaint && !ClearForRepaint(state, terminal, image, out);
  static Changes changes;
  changes.Count = 0;
  changes.EndRow = cursorRow;
  changes.EndColumn = cursorColumn;
  CollectChanges(state, image, all, repaint ? ConsoleAllRows : rows, changes);
  for (int i = 0; i < changes.Count;) {
    const uint8_t* cell = CellOf(image, changes.Row(i), changes.Column(i));
    i = PlainBlank(state, cell) ? DrawBlanks(state, terminal, image, changes, i, out)
                                : DrawGlyphs(state, terminal, image, changes, i, out);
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
      const FrameStyle& style = terminal.Styles[StartAttribute];
      SetStyle(state, terminal, FrameBlank(glyph) ? BlankStyle(state, style, nullptr) : style, out);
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
  PutTemplate(out, terminal.Address, rows > 0 ? rows - 1 : 0, 0);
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

void FrameAppendBytes(FrameBuffer& out, const char* bytes, size_t length) {
  Put(out, bytes, length);
}

void FrameFlush(FrameBuffer& out) {
  if (out.Length > 0 && out.Spill != nullptr) {
    out.Spill(out);
  }
  out.Length = 0;
}
