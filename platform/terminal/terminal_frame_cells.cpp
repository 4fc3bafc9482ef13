// The changed cells of a frame drawn run by run: text written on where the
// cursor stands, runs of blanks written, repeated or erased and runs of one
// character repeated, whichever costs least with the move to what follows.

#include "platform/terminal/terminal_frame_cells.h"

// After the last column the cursor waits to wrap on some terminals and has
// wrapped on others: its place is unknown until the next cursor address.
void FrameAdvance(FrameState& state, int column, int columns) {
  if (column + 1 < columns) {
    state.Column = column + 1;
  } else {
    state.Row = -1;
    state.Column = -1;
  }
}

void FrameMoveTo(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
                 int column, FrameBuffer& out) {
  const FrameMove move = FramePlanMove(state, terminal, image, FrameCursorOf(state), row, column);
  if (move.Reset) {
    FramePutNormal(state, terminal, out);
  }
  FrameSendMove(state, terminal, image, move, row, column, out);
}

void FramePutGlyph(FrameState& state, const FrameTerminal& terminal, const FrameGlyph& glyph,
                   FrameBuffer& out) {
  FrameSetAcs(state, terminal, glyph.Acs, out);
  FramePut(out, glyph.Bytes, glyph.Length);
}

namespace {

void PutCell(FrameState& state, const FrameTerminal& terminal, const uint8_t* cell,
             FrameBuffer& out) {
  const FrameGlyph& glyph = terminal.Glyphs[cell[0]];
  const FrameStyle& style = terminal.Styles[cell[1]];
  FrameSetStyle(state, terminal, FrameBlank(glyph) ? FrameBlankStyle(state, style, nullptr) : style,
                out);
  FramePutGlyph(state, terminal, glyph, out);
}

void Show(FrameState& state, const uint8_t* image, int row, int first, int last) {
  const int at = (row * ScreenColumns + first) * 2;
  std::memcpy(state.Front + at, image + at, static_cast<size_t>(last - first + 1) * 2);
}

// The last cell goes in one column early, then the cell before it is inserted
// in front of it, which pushes it into the corner without the cursor there.
void InsertLastCell(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
                    int column, FrameBuffer& out) {
  FrameMoveTo(state, terminal, image, row, column - 1, out);
  PutCell(state, terminal, FrameCellOf(image, row, column), out);
  FrameAdvance(state, column - 1, ScreenColumns);
  FrameMoveTo(state, terminal, image, row, column - 1, out);
  FramePut(out, terminal.InsertCell);
  PutCell(state, terminal, FrameCellOf(image, row, column - 1), out);
  FrameAdvance(state, column - 1, ScreenColumns);
  Show(state, image, row, column - 1, column - 1);
}

bool WrapsAtOnce(const FrameTerminal& terminal) {
  return terminal.AutoMargins && !terminal.WrapDeferred;
}

// The screen's last cell on a terminal that wraps at once would scroll it:
// written with the margins off, slid in by an insert, or not at all.
void DrawCell(FrameState& state, const FrameTerminal& terminal, const uint8_t* image, int row,
              int column, FrameBuffer& out) {
  const bool wraps = row == FrameLastRow && column == FrameLastColumn && WrapsAtOnce(terminal);
  if (wraps && terminal.MarginsOff.Length == 0) {
    if (terminal.InsertCell.Length > 0) {
      InsertLastCell(state, terminal, image, row, column, out);
      Show(state, image, row, column, column);
    }
    return;
  }
  FrameMoveTo(state, terminal, image, row, column, out);
  if (wraps) {
    FramePut(out, terminal.MarginsOff);
  }
  PutCell(state, terminal, FrameCellOf(image, row, column), out);
  if (wraps) {
    FramePut(out, terminal.MarginsOn);
  }
  FrameAdvance(state, column, ScreenColumns);
  Show(state, image, row, column, column);
}

// The last changed cell from i on that lies in the same row at or before last.
int LastWithin(const FrameChanges& changes, int i, int last) {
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
    if (!FrameSamePlainBlank(state, FrameCellOf(image, row, c), look)) {
      return false;
    }
  }
  return true;
}

// What getting to the next change costs from a place; a run of blanks there
// can start in the cursor's column, left of its first change (see DrawBlanks).
int MoveCost(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
             const FrameCursor& from, const FrameChanges& changes, int next) {
  const bool done = next >= changes.Count;
  const int row = done ? changes.EndRow : changes.Row(next);
  const int column = done ? changes.EndColumn : changes.Column(next);
  const int cost = FramePlanMove(state, terminal, image, from, row, column).Cost;
  if (done || from.Column < 0 || from.Column >= column) {
    return cost;
  }
  const uint8_t* cell = FrameCellOf(image, row, column);
  if (!FramePlainBlank(state, cell) ||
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
               const FrameChanges& changes, int i, FrameBuffer& out) {
  const int row = changes.Row(i);
  const int column = changes.Column(i);
  const uint8_t attribute = FrameCellOf(image, row, column)[1];
  const FrameStyle& wanted = terminal.Styles[attribute];
  int end = column;
  while (end < FrameLastColumn &&
         FrameSamePlainBlank(state, FrameCellOf(image, row, end + 1), state.BlankLook[attribute])) {
    ++end;
  }
  const int j = LastWithin(changes, i, end);
  const int last = changes.Column(j);
  const int count = last - column + 1;
  const bool corner = row == FrameLastRow && last == FrameLastColumn && WrapsAtOnce(terminal);
  const bool erasable = terminal.EraseCells.Text[0] != 0 || terminal.EraseLine.Length > 0;
  if (corner && !erasable) {
    for (int k = i; k <= j; ++k) {
      DrawCell(state, terminal, image, row, changes.Column(k), out);
    }
    return j + 1;
  }
  const bool nextOnRow = j + 1 < changes.Count && changes.Row(j + 1) == row;
  const uint8_t* nextCell = nextOnRow ? FrameCellOf(image, row, changes.Column(j + 1)) : nullptr;
  const FrameStyle* next = nextCell != nullptr && !FramePlainBlank(state, nextCell)
                               ? &terminal.Styles[nextCell[1]]
                               : nullptr;
  const FrameStyle style = FrameBlankStyle(state, wanted, next);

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
  if (last == FrameLastColumn) {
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
      if (k < 0 || k >= span || (k > 0 && corner && from + k > FrameLastColumn - 1)) {
        continue;
      }
      const FrameCursor at{row, from + k, true, style, k > 0 ? 0 : state.Acs};
      const int written = in + k + (k > 0 ? acsOff : 0);
      const int stay = MoveCost(state, terminal, image, at, changes, j + 1);
      consider(written + FrameEraseLength(state, terminal, span - k) + stay, BlankWay::EraseCells,
               k);
      if (end == FrameLastColumn && terminal.EraseLine.Length > 0) {
        consider(written + terminal.EraseLine.Length + stay, BlankWay::EraseLine, k);
      }
    }
  }

  FrameMoveTo(state, terminal, image, row, first, out);
  FrameSetStyle(state, terminal, style, out);
  if (lead > 0) {
    FrameSetAcs(state, terminal, false, out);
    for (int k = 0; k < lead; ++k) {
      FramePut(out, " ", 1);
    }
    state.Column = first + lead;
  }
  switch (way) {
  case BlankWay::Write:
    FrameSetAcs(state, terminal, false, out);
    for (int k = 0; k < count; ++k) {
      FramePut(out, " ", 1);
    }
    FrameAdvance(state, last, ScreenColumns);
    break;
  case BlankWay::Repeat:
    FrameSetAcs(state, terminal, false, out);
    FramePutTemplate(out, terminal.Repeat, ' ', last - first + 1);
    FrameAdvance(state, last, ScreenColumns);
    break;
  case BlankWay::EraseCells:
    FramePutTemplate(out, terminal.EraseCells, last - first + 1 - lead, 0);
    break;
  case BlankWay::EraseLine:
    FramePut(out, terminal.EraseLine);
    Show(state, image, row, first, FrameLastColumn);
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
    const uint8_t* cell = FrameCellOf(image, row, c);
    if (terminal.Glyphs[cell[0]].Length != 1 || !WritesAsIs(state, terminal, cell)) {
      return false;
    }
  }
  for (int c = from; c < column; ++c) {
    FramePut(out, terminal.Glyphs[FrameCellOf(image, row, c)[0]].Bytes, 1);
  }
  state.Column = column;
  return true;
}

int WriteOn(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
            const FrameChanges& changes, int k, FrameBuffer& out) {
  const bool repeats = terminal.Repeat.Text[0] != 0;
  while (k < changes.Count && state.StyleKnown && state.Row == changes.Row(k)) {
    const int row = changes.Row(k);
    const int column = changes.Column(k);
    const uint8_t* cell = FrameCellOf(image, row, column);
    const bool blank = FramePlainBlank(state, cell);
    const bool repeated = !blank && repeats && column + 2 < ScreenColumns &&
                          SameLook(terminal, cell, FrameCellOf(image, row, column + 1)) &&
                          SameLook(terminal, cell, FrameCellOf(image, row, column + 2));
    // blanks and repeats find their own start, maybe left of the gap
    const bool adjacent = state.Column == column;
    if (!WritesAsIs(state, terminal, cell) || (!adjacent && (blank || repeated)) ||
        !WriteGap(state, terminal, image, row, column, out)) {
      break;
    }
    if (row == FrameLastRow && column == FrameLastColumn) {
      break;
    }
    if (blank) {
      int blanks = 1;
      while (blanks < 3 && k + blanks < changes.Count &&
             changes.Cells[k + blanks] == changes.Cells[k] + blanks &&
             FramePlainBlank(state, FrameCellOf(image, row, column + blanks)) &&
             WritesAsIs(state, terminal, FrameCellOf(image, row, column + blanks))) {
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
    FramePut(out, glyph.Bytes, glyph.Length);
    FrameAdvance(state, column, ScreenColumns);
    Show(state, image, row, column, column);
    ++k;
  }
  return k;
}

// A changed cell that is not a plain blank; with the cells after it that show
// the same one-byte character in the same colours, repeated where that is shorter.
int DrawGlyphs(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
               const FrameChanges& changes, int i, FrameBuffer& out) {
  const int row = changes.Row(i);
  const int column = changes.Column(i);
  const uint8_t* cell = FrameCellOf(image, row, column);
  const FrameGlyph& glyph = terminal.Glyphs[cell[0]];
  if (glyph.Length == 1 && terminal.Repeat.Text[0] != 0) {
    int end = column;
    const int stop =
        row == FrameLastRow && WrapsAtOnce(terminal) ? FrameLastColumn - 1 : FrameLastColumn;
    while (end < stop && SameLook(terminal, FrameCellOf(image, row, end + 1), cell)) {
      ++end;
    }
    const int j = LastWithin(changes, i, end);
    const int count = changes.Column(j) - column + 1;
    if (count >= 3 && FrameRepeatLength(state, terminal, count) < count) {
      FrameMoveTo(state, terminal, image, row, column, out);
      FrameSetStyle(state, terminal, terminal.Styles[cell[1]], out);
      FrameSetAcs(state, terminal, glyph.Acs, out);
      FramePutTemplate(out, terminal.Repeat, static_cast<unsigned char>(glyph.Bytes[0]), count);
      FrameAdvance(state, changes.Column(j), ScreenColumns);
      Show(state, image, row, column, changes.Column(j));
      return j + 1;
    }
  }
  DrawCell(state, terminal, image, row, column, out);
  return WriteOn(state, terminal, image, changes, i + 1, out);
}

} // namespace

void FrameDrawChanges(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
                      const FrameChanges& changes, FrameBuffer& out) {
  for (int i = 0; i < changes.Count;) {
    const uint8_t* cell = FrameCellOf(image, changes.Row(i), changes.Column(i));
    i = FramePlainBlank(state, cell) ? DrawBlanks(state, terminal, image, changes, i, out)
                                     : DrawGlyphs(state, terminal, image, changes, i, out);
  }
}
