// Cursor moves at their cheapest: every way the terminal's entry offers is
// priced from the lengths of its strings, and the shortest is sent. A move
// from an unknown place can only be an address.

#include "platform/terminal/terminal_frame_moves.h"

namespace {

enum Way : uint8_t {
  None,
  // rows
  Up1,
  UpBy,
  Down1,
  DownBy,
  RowAddress,
  Address,
  Home,
  // columns
  Left1,
  LeftBy,
  Right1,
  RightBy,
  ColumnAddress,
  Return,
  ReturnRight1,
  ReturnRightBy,
  Through,
};

constexpr uint8_t Unusable = 255;

int CapCost(const FrameCap& cap) {
  return cap.Length > 0 ? cap.Length : FrameNoWay;
}

int Learnt(uint8_t& slot, const FrameTemplate& cap, int first, int second) {
  const int known = FrameTemplateLength(cap, first, second);
  if (known != -2) {
    return known > 0 ? known : FrameNoWay;
  }
  if (slot == 0) {
    char bytes[FrameCapMax];
    const int n = FrameExpand(cap, first, second, bytes);
    slot = n > 0 && n < Unusable ? static_cast<uint8_t>(n) : Unusable;
  }
  return slot == Unusable ? FrameNoWay : slot;
}

struct Option {
  int Cost;
  Way Kind;
};

void Consider(Option& best, int cost, Way kind) {
  if (cost < best.Cost) {
    best = {cost, kind};
  }
}

// Writing the cells from the cursor up to the target again, where each would
// come out as the terminal shows it: no change of colours or character set.
int ThroughCost(const FrameCursor& cursor, const FrameTerminal& terminal, const uint8_t* image,
                int row, int from, int to, int limit) {
  if (image == nullptr || from >= to) {
    return FrameNoWay;
  }
  int cost = 0;
  for (int column = from; column < to; ++column) {
    const uint8_t* cell = image + (row * ScreenColumns + column) * 2;
    cost += terminal.Glyphs[cell[0]].Length;
    if (cost >= limit || !FrameWritesAlike(cursor, terminal, cell)) {
      return FrameNoWay;
    }
  }
  return cost;
}

Option Horizontal(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
                  const FrameCursor& cursor, int row, int to, int limit) {
  const int from = cursor.Column;
  FrameLengths& l = state.Lengths;
  Option best{FrameNoWay, None};
  if (from == to) {
    return {0, None};
  }
  if (to < from) {
    const int k = from - to;
    Consider(best, CapCost(terminal.Left1) * k, Left1);
    Consider(best, Learnt(l.Left[k], terminal.Left, k, 0), LeftBy);
  } else {
    const int k = to - from;
    Consider(best, CapCost(terminal.Right1) * k, Right1);
    Consider(best, Learnt(l.Right[k], terminal.Right, k, 0), RightBy);
  }
  Consider(best, Learnt(l.Column[to], terminal.ColumnAddress, to, 0), ColumnAddress);
  const int back = CapCost(terminal.Return);
  if (to == 0) {
    Consider(best, back, Return);
  } else if (back < FrameNoWay) {
    Consider(best, back + CapCost(terminal.Right1) * to, ReturnRight1);
    Consider(best, back + Learnt(l.Right[to], terminal.Right, to, 0), ReturnRightBy);
  }
  const int bound = best.Cost < limit ? best.Cost : limit;
  Consider(best, ThroughCost(cursor, terminal, image, row, from, to, bound), Through);
  return best;
}

Option Vertical(FrameState& state, const FrameTerminal& terminal, int from, int to) {
  FrameLengths& l = state.Lengths;
  Option best{FrameNoWay, None};
  if (from == to) {
    return {0, None};
  }
  if (to < from) {
    const int k = from - to;
    Consider(best, CapCost(terminal.Up1) * k, Up1);
    Consider(best, Learnt(l.Up[k], terminal.Up, k, 0), UpBy);
  } else {
    const int k = to - from;
    Consider(best, CapCost(terminal.Down1) * k, Down1);
    Consider(best, Learnt(l.Down[k], terminal.Down, k, 0), DownBy);
  }
  Consider(best, Learnt(l.Row[to], terminal.RowAddress, to, 0), RowAddress);
  return best;
}

void PutTimes(FrameBuffer& out, const FrameCap& cap, int times) {
  for (int i = 0; i < times; ++i) {
    FrameAppend(out, cap);
  }
}

void PutExpanded(FrameBuffer& out, const FrameTemplate& cap, int first, int second) {
  char bytes[FrameCapMax];
  const int n = FrameExpand(cap, first, second, bytes);
  if (n > 0) {
    FrameAppendBytes(out, bytes, static_cast<size_t>(n));
  }
}

bool InScreen(int row, int column) {
  return row >= 0 && row < ScreenRows && column >= 0 && column < ScreenColumns;
}

} // namespace

bool FrameBlankLooksAlike(const FrameStyle& a, const FrameStyle& b) {
  if (a.Background != b.Background || a.Reverse != b.Reverse) {
    return false;
  }
  return !a.Reverse || (a.Foreground == b.Foreground && a.Bold == b.Bold && a.Blink == b.Blink);
}

bool FrameWritesAlike(const FrameCursor& cursor, const FrameTerminal& terminal,
                      const uint8_t* cell) {
  const FrameGlyph& glyph = terminal.Glyphs[cell[0]];
  const FrameStyle& style = terminal.Styles[cell[1]];
  return cursor.StyleKnown && static_cast<int>(glyph.Acs) == cursor.Acs &&
         (style == cursor.Style ||
          (FrameBlank(glyph) && FrameBlankLooksAlike(style, cursor.Style)));
}

FrameCursor FrameCursorOf(const FrameState& state) {
  return {state.Row, state.Column, state.StyleKnown, state.Style, state.Acs};
}

FrameMove FramePlanMove(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
                        const FrameCursor& from, int row, int column) {
  FrameMove move;
  if (from.Row == row && from.Column == column) {
    return move;
  }
  const bool known = from.Row >= 0 && from.Column >= 0;
  const bool inScreen = InScreen(row, column);
  // without msgr a move in colour may take the colours along; writing does not
  const bool plain = from.StyleKnown && from.Style == FrameStyle{};
  const int reset = terminal.MoveInStandout || plain ? 0 : terminal.Normal.Length;
  Option absolute{FrameNoWay, Address};
  if (inScreen) {
    absolute.Cost = Learnt(state.Lengths.Address[row][column], terminal.Address, row, column);
  } else {
    char bytes[FrameCapMax];
    absolute.Cost = FrameExpand(terminal.Address, row, column, bytes);
  }
  if (row == 0 && column == 0) {
    Consider(absolute, CapCost(terminal.Home), Home);
  }
  move = {absolute.Cost + reset, absolute.Kind, None, reset > 0};
  if (!known || !inScreen) {
    return move;
  }
  const Option up = Vertical(state, terminal, from.Row, row);
  if (up.Cost >= FrameNoWay) {
    return move;
  }
  // Writing through needs no reset, but after one it would write in other colours.
  const int budget = move.Cost - up.Cost;
  const Option across = Horizontal(state, terminal, up.Kind == None || reset == 0 ? image : nullptr,
                                   from, row, column, budget);
  const bool writes = up.Kind == None && across.Kind == Through;
  const int cost = up.Cost + across.Cost + (writes ? 0 : reset);
  if (cost < move.Cost) {
    move = {cost, up.Kind, across.Kind, !writes && reset > 0};
  }
  return move;
}

void FrameSendMove(FrameState& state, const FrameTerminal& terminal, const uint8_t* image,
                   const FrameMove& move, int row, int column, FrameBuffer& out) {
  const int fromRow = state.Row;
  const int fromColumn = state.Column;
  switch (move.Vertical) {
  case Up1:
    PutTimes(out, terminal.Up1, fromRow - row);
    break;
  case UpBy:
    PutExpanded(out, terminal.Up, fromRow - row, 0);
    break;
  case Down1:
    PutTimes(out, terminal.Down1, row - fromRow);
    break;
  case DownBy:
    PutExpanded(out, terminal.Down, row - fromRow, 0);
    break;
  case RowAddress:
    PutExpanded(out, terminal.RowAddress, row, 0);
    break;
  case Address:
    PutExpanded(out, terminal.Address, row, column);
    break;
  case Home:
    FrameAppend(out, terminal.Home);
    break;
  default:
    break;
  }
  switch (move.Horizontal) {
  case Left1:
    PutTimes(out, terminal.Left1, fromColumn - column);
    break;
  case LeftBy:
    PutExpanded(out, terminal.Left, fromColumn - column, 0);
    break;
  case Right1:
    PutTimes(out, terminal.Right1, column - fromColumn);
    break;
  case RightBy:
    PutExpanded(out, terminal.Right, column - fromColumn, 0);
    break;
  case ColumnAddress:
    PutExpanded(out, terminal.ColumnAddress, column, 0);
    break;
  case Return:
    FrameAppend(out, terminal.Return);
    break;
  case ReturnRight1:
    FrameAppend(out, terminal.Return);
    PutTimes(out, terminal.Right1, column);
    break;
  case ReturnRightBy:
    FrameAppend(out, terminal.Return);
    PutExpanded(out, terminal.Right, column, 0);
    break;
  case Through:
    for (int c = fromColumn; c < column; ++c) {
      const FrameGlyph& glyph = terminal.Glyphs[image[(row * ScreenColumns + c) * 2]];
      FrameAppendBytes(out, glyph.Bytes, glyph.Length);
    }
    break;
  default:
    break;
  }
  state.Row = row;
  state.Column = column;
}

int FrameEraseLength(FrameState& state, const FrameTerminal& terminal, int count) {
  return Learnt(state.Lengths.Erase[count], terminal.EraseCells, count, 0);
}

int FrameRepeatLength(FrameState& state, const FrameTerminal& terminal, int count) {
  return Learnt(state.Lengths.Repeat[count], terminal.Repeat, 'x', count);
}
