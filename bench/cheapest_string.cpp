// A shortest-path search over the terminal's state between the changed cells
// (where the cursor stands and which colours are in force), with every way
// the entry offers of making the next cells.

#include "bench/cheapest_string.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Columns = ReplayColumns;
constexpr int Cells = ReplayColumns * ReplayRows;
constexpr int Unknown = Cells; // the cursor's place after the last column

struct Cell {
  std::string Glyph;
  FloorStyle Style;
};

bool Blank(const Cell& c) {
  return c.Glyph == " ";
}

bool PlainBlank(const Cell& c) {
  return Blank(c) && !c.Style.Reverse;
}

// A blank shows its background only, unless reversed.
bool LooksAlike(const Cell& a, const Cell& b) {
  if (a.Glyph != b.Glyph) {
    return false;
  }
  if (a.Style == b.Style) {
    return true;
  }
  if (!Blank(a) || a.Style.Background != b.Style.Background || a.Style.Reverse != b.Style.Reverse) {
    return false;
  }
  return !a.Style.Reverse || (a.Style.Foreground == b.Style.Foreground &&
                              a.Style.Bold == b.Style.Bold && a.Style.Blink == b.Style.Blink);
}

std::vector<Cell> CellsOf(const ReplayScreen& screen) {
  std::vector<Cell> cells(Cells);
  for (int i = 0; i < Cells; ++i) {
    cells[i] = {screen.Glyphs[i], FloorLook(screen.Attributes[i])};
  }
  return cells;
}

struct Search {
  const FloorTerminal& T;
  std::vector<Cell> After;
  std::vector<int> Changed;
  std::vector<FloorStyle> Styles;
  std::map<std::tuple<int, int, bool, bool, bool>, int> Ids;

  int Intern(const FloorStyle& s) {
    const auto key = std::make_tuple(s.Foreground, s.Background, s.Bold, s.Blink, s.Reverse);
    const auto found = Ids.find(key);
    if (found != Ids.end()) {
      return found->second;
    }
    Styles.push_back(s);
    Ids[key] = static_cast<int>(Styles.size()) - 1;
    return static_cast<int>(Styles.size()) - 1;
  }

  int Parts(const FloorStyle& from, const FloorStyle& to) const {
    int cost = 0;
    if (to.Foreground >= 0 && to.Foreground != from.Foreground) {
      cost += to.Foreground < 16 ? T.Foreground[to.Foreground] : FloorFar;
    }
    if (to.Background >= 0 && to.Background != from.Background) {
      cost += to.Background < 8 ? T.Background[to.Background] : FloorFar;
    }
    cost += (to.Bold && !from.Bold ? T.Bold : 0) + (to.Blink && !from.Blink ? T.Blink : 0) +
            (to.Reverse && !from.Reverse ? T.Reverse : 0);
    return cost;
  }

  int Sgr(int from, int to) const {
    if (from == to) {
      return 0;
    }
    const FloorStyle& a = Styles[from];
    const FloorStyle& b = Styles[to];
    const int fresh = T.Normal + Parts(FloorStyle{}, b);
    const bool onward = !(a.Bold && !b.Bold) && !(a.Blink && !b.Blink) &&
                        !(a.Reverse && !b.Reverse) && !(b.Foreground < 0 && a.Foreground >= 0) &&
                        !(b.Background < 0 && a.Background >= 0);
    return onward ? std::min(fresh, Parts(a, b)) : fresh;
  }

  // Writing the cells from column `from` up to `to` on a row again in style s.
  int Through(int row, int from, int to, int style) const {
    int cost = 0;
    for (int c = from; c < to; ++c) {
      const Cell& cell = After[row * Columns + c];
      if (!LooksAlike(cell, Cell{cell.Glyph, Styles[style]})) {
        return FloorFar;
      }
      cost += static_cast<int>(cell.Glyph.size());
    }
    return cost;
  }

  int Horizontal(int row, int from, int to, int style) const {
    if (from == to) {
      return 0;
    }
    int best = T.Column[to];
    if (to < from) {
      best = std::min({best, T.Left1 * (from - to), T.LeftBy[from - to]});
    } else {
      best = std::min(
          {best, T.Right1 * (to - from), T.RightBy[to - from], Through(row, from, to, style)});
    }
    const int right = to == 0 ? 0 : std::min(T.Right1 * to, T.RightBy[to]);
    return std::min(best, T.Return + right);
  }

  int Vertical(int from, int to) const {
    if (from == to) {
      return 0;
    }
    if (to < from) {
      return std::min({T.Row[to], T.Up1 * (from - to), T.UpBy[from - to]});
    }
    return std::min({T.Row[to], T.Down1 * (to - from), T.DownBy[to - from]});
  }

  int Move(int from, int to, int style) const {
    if (from == to) {
      return 0;
    }
    const int row = to / Columns;
    const int column = to % Columns;
    int best = T.Address[row][column];
    if (to == 0) {
      best = std::min(best, T.Home);
    }
    if (from == Unknown) {
      return best;
    }
    return std::min(best,
                    Vertical(from / Columns, row) + Horizontal(row, from % Columns, column, style));
  }

  static int Next(int cell) { return cell % Columns == Columns - 1 ? Unknown : cell + 1; }
};

using States = std::unordered_map<long long, int>;

long long Key(int position, int style) {
  return static_cast<long long>(position) * 65536 + style;
}

void Relax(States& states, int position, int style, int cost) {
  const long long key = Key(position, style);
  const auto found = states.find(key);
  if (found == states.end() || cost < found->second) {
    states[key] = cost;
  }
}

} // namespace

int CheapestString(const FloorTerminal& terminal, const ReplayScreen& before,
                   const ReplayScreen& after, const FloorStyle& inForce) {
  Search s{terminal, CellsOf(after), {}, {}, {}};
  const std::vector<Cell> shown = CellsOf(before);
  for (int i = 0; i < Cells; ++i) {
    if (!LooksAlike(shown[i], s.After[i])) {
      s.Changed.push_back(i);
    }
    s.Intern(s.After[i].Style);
  }
  const int start = s.Intern(inForce);
  const int n = static_cast<int>(s.Changed.size());
  std::vector<States> at(static_cast<size_t>(n) + 1);
  at[0][Key(before.CursorRow * Columns + before.CursorColumn, start)] = 0;
  for (int j = 0; j < n; ++j) {
    const int cell = s.Changed[j];
    const int row = cell / Columns;
    const int column = cell % Columns;
    const Cell& want = s.After[cell];
    const States now = at[j];
    for (const auto& [key, cost] : now) {
      const int position = static_cast<int>(key / 65536);
      const int style = static_cast<int>(key % 65536);
      std::vector<int> choices;
      if (!PlainBlank(want)) {
        choices.push_back(s.Intern(want.Style));
      } else {
        // any colours that show the background: those of the screen, the ones
        // in force with another background, a reset's
        const int background = want.Style.Background;
        const size_t known = s.Styles.size();
        for (size_t k = 0; k < known; ++k) {
          if (s.Styles[k].Background == background && !s.Styles[k].Reverse) {
            choices.push_back(static_cast<int>(k));
          }
        }
        FloorStyle kept = s.Styles[style];
        kept.Background = background;
        kept.Reverse = false;
        choices.push_back(s.Intern(kept));
        FloorStyle fresh;
        fresh.Background = background;
        choices.push_back(s.Intern(fresh));
      }
      // The same string made by a glyph, a repeat or an erase; the last two may
      // start left of the changed cell on cells that show alike already, where
      // the cursor stands or the row begins.
      auto same = [&](const Cell& other) {
        return PlainBlank(want)
                   ? PlainBlank(other) && other.Style.Background == want.Style.Background
                   : other.Glyph == want.Glyph && other.Style == want.Style;
      };
      std::vector<int> starts = {column, 0};
      if (position != Unknown && position % Columns < column) {
        starts.push_back(position % Columns);
      }
      for (const int choice : choices) {
        for (size_t si = 0; si < starts.size(); ++si) {
          const int first = starts[si];
          bool alike = first <= column;
          for (int c = first; c < column && alike; ++c) {
            alike = same(s.After[row * Columns + c]);
          }
          if (!alike || (si > 0 && first == column)) {
            continue;
          }
          const int at0 = row * Columns + first;
          const int base = cost + std::min(s.Move(position, at0, style) + s.Sgr(style, choice),
                                           s.Sgr(style, choice) + s.Move(position, at0, choice));
          if (first == column) {
            Relax(at[j + 1], Search::Next(cell), choice,
                  base + static_cast<int>(want.Glyph.size()));
          }
          const bool oneByte = want.Glyph.size() == 1;
          int k = j;
          for (int c = column; c < Columns && same(s.After[row * Columns + c]); ++c) {
            while (k + 1 < n && s.Changed[k + 1] <= row * Columns + c) {
              ++k;
            }
            if (s.Changed[k] != row * Columns + c) {
              continue; // only strings that end on a changed cell
            }
            const int count = c - first + 1;
            if (oneByte && count >= 2) {
              Relax(at[k + 1], Search::Next(row * Columns + c), choice,
                    base + terminal.RepeatBy[count]);
            }
            if (PlainBlank(want)) {
              Relax(at[k + 1], at0, choice, base + terminal.EraseBy[count]);
            }
          }
          // erasing to the row's end covers the blanks after the last change too
          bool blankToEnd = PlainBlank(want);
          for (int c = column; c < Columns && blankToEnd; ++c) {
            blankToEnd = same(s.After[row * Columns + c]);
          }
          if (blankToEnd) {
            int last = j;
            while (last + 1 < n && s.Changed[last + 1] / Columns == row) {
              ++last;
            }
            Relax(at[last + 1], at0, choice, base + terminal.EraseLine);
          }
        }
      }
    }
  }
  const int target = after.CursorRow * Columns + after.CursorColumn;
  int best = FloorFar;
  for (const auto& [key, cost] : at[n]) {
    best = std::min(
        best, cost + s.Move(static_cast<int>(key / 65536), target, static_cast<int>(key % 65536)));
  }
  if (before.CursorVisible != after.CursorVisible) {
    best += after.CursorVisible ? terminal.Show : terminal.Hide;
  }
  return best;
}

int EraseAwareFloor(const FloorTerminal& terminal, const ReplayScreen& before,
                    const ReplayScreen& after) {
  const std::vector<Cell> shown = CellsOf(before);
  const std::vector<Cell> wanted = CellsOf(after);
  int total = 0;
  for (int row = 0; row < ReplayRows; ++row) {
    const Cell* w = &wanted[static_cast<size_t>(row * Columns)];
    const Cell* s = &shown[static_cast<size_t>(row * Columns)];
    for (int c = 0; c < Columns;) {
      if (LooksAlike(s[c], w[c])) {
        ++c;
        continue;
      }
      if (!PlainBlank(w[c])) {
        total += static_cast<int>(w[c].Glyph.size());
        ++c;
        continue;
      }
      // a run of changed blanks in one background: written, or erased in one
      // string (to the row's end where the blanks reach it)
      const int background = w[c].Style.Background;
      int end = c;
      while (end + 1 < Columns && !LooksAlike(s[end + 1], w[end + 1]) && PlainBlank(w[end + 1]) &&
             w[end + 1].Style.Background == background) {
        ++end;
      }
      bool toEnd = true;
      for (int k = end + 1; k < Columns && toEnd; ++k) {
        toEnd = PlainBlank(w[k]) && w[k].Style.Background == background;
      }
      const int count = end - c + 1;
      total += std::min({count, terminal.EraseBy[count], toEnd ? terminal.EraseLine : FloorFar});
      c = end + 1;
    }
  }
  return total;
}
