#pragma once
// A small model of a terminal for the frame builder's tests: it takes the
// bytes the builder sends (cursor addresses and moves, erases, repeats, colour
// strings, the alternate character set, glyphs in UTF-8) and keeps the cells
// they make, as an ANSI terminal of the xterm kind does. What a real terminal
// would do differently from what the entry promises counts as a fault: a
// scroll, a byte it does not know, a character written in the last cell of a
// terminal that wraps at once while its margins are on.

#include <cstdint>
#include <string>
#include <vector>

namespace model {

struct Look {
  int Fg = -1; // -1 the terminal's default
  int Bg = -1;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
  bool operator==(const Look&) const = default;
};

struct Cell {
  std::string Glyph = " "; // UTF-8, or the alternate set's letter when Acs
  bool Acs = false;
  Look Style; // the default colours where nothing was written
};

struct Behaviour {
  bool WrapDeferred = true;     // xenl: the cursor waits in the last column
  bool EraseInColour = true;    // bce
  bool MovesKeepColours = true; // msgr; otherwise a move resets the colours
  bool ShiftedAcs = false;      // line drawing by SO/SI (^N, ^O) instead of ESC ( 0
};

class Terminal {
public:
  Terminal(int rows, int columns, Behaviour behaviour)
      : Rows(rows), Columns(columns), B(behaviour),
        Screen(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(columns))) {}

  void Feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      i = Step(bytes, i);
    }
  }

  const Cell& At(int row, int column) const {
    return Screen[static_cast<size_t>(row)][static_cast<size_t>(column)];
  }
  int CursorRow() const { return Row; }
  int CursorColumn() const { return Column; }
  bool CursorVisible() const { return Visible; }
  // What went wrong, empty while all went as the entry promises.
  const std::string& Fault() const { return Problem; }

private:
  int Rows, Columns;
  Behaviour B;
  std::vector<std::vector<Cell>> Screen;
  int Row = 0, Column = 0;
  bool Pending = false; // a character in the last column, the wrap not yet done
  Look Style;
  bool LineDrawing = false;
  bool Visible = true;
  bool Margins = true; // autowrap
  std::string Last;    // the last glyph written, for repeats
  bool LastAcs = false;
  std::string Problem;

  void Fail(const std::string& what) {
    if (Problem.empty()) {
      Problem = what + " at " + std::to_string(Row) + "," + std::to_string(Column);
    }
  }

  // From the last column's waiting place terminals differ: only an address
  // (or writing on) is sure to land where meant.
  void Relative() {
    if (Pending) {
      Fail("a relative move from the last column");
    }
  }

  void Moved() {
    Pending = false;
    if (!B.MovesKeepColours) {
      Style = Look{};
    }
  }

  void Clamp() {
    Row = Row < 0 ? 0 : Row >= Rows ? Rows - 1 : Row;
    Column = Column < 0 ? 0 : Column >= Columns ? Columns - 1 : Column;
  }

  Look Erased() const {
    Look l;
    if (B.EraseInColour) {
      l.Bg = Style.Bg;
    }
    return l;
  }

  void Erase(int row, int from, int to) {
    for (int c = from; c < to && c < Columns; ++c) {
      Screen[static_cast<size_t>(row)][static_cast<size_t>(c)] = Cell{" ", false, Erased()};
    }
  }

  void Put(const std::string& glyph, bool acs) {
    if (Pending) {
      Pending = false;
      Column = 0;
      NewLine();
    }
    Cell& cell = Screen[static_cast<size_t>(Row)][static_cast<size_t>(Column)];
    cell.Glyph = glyph;
    cell.Acs = acs;
    cell.Style = Style;
    Last = glyph;
    LastAcs = acs;
    if (Column + 1 < Columns) {
      ++Column;
    } else if (!Margins) {
      // stays in the last column
    } else if (B.WrapDeferred) {
      Pending = true;
    } else {
      Column = 0;
      NewLine();
    }
  }

  void NewLine() {
    if (Row + 1 < Rows) {
      ++Row;
    } else {
      Fail("scrolled");
    }
  }

  static int Param(const std::vector<int>& p, size_t i, int fallback) {
    return i < p.size() && p[i] > 0 ? p[i] : fallback;
  }

  void Sgr(const std::vector<int>& p) {
    if (p.empty()) {
      Style = Look{};
    }
    for (size_t i = 0; i < p.size(); ++i) {
      const int v = p[i];
      if (v == 0) {
        Style = Look{};
      } else if (v == 1) {
        Style.Bold = true;
      } else if (v == 5) {
        Style.Blink = true;
      } else if (v == 7) {
        Style.Reverse = true;
      } else if (v >= 30 && v <= 37) {
        Style.Fg = v - 30;
      } else if (v >= 90 && v <= 97) {
        Style.Fg = v - 90 + 8;
      } else if (v == 39) {
        Style.Fg = -1;
      } else if (v >= 40 && v <= 47) {
        Style.Bg = v - 40;
      } else if (v == 49) {
        Style.Bg = -1;
      } else {
        Fail("unknown rendition " + std::to_string(v));
      }
    }
  }

  void Csi(char final, bool privateMode, const std::vector<int>& p) {
    if (privateMode) {
      const int mode = Param(p, 0, 0);
      if (mode == 25) {
        Visible = final == 'h';
      } else if (mode == 7) {
        Margins = final == 'h';
      } else if (mode != 1049 && mode != 12) {
        Fail("unknown mode " + std::to_string(mode));
      }
      return;
    }
    const int n = Param(p, 0, 1);
    switch (final) {
    case 'H':
      Row = Param(p, 0, 1) - 1;
      Column = Param(p, 1, 1) - 1;
      Moved();
      break;
    case 'G':
      Relative();
      Column = n - 1;
      Moved();
      break;
    case 'd':
      Relative();
      Row = n - 1;
      Moved();
      break;
    case 'A':
      Relative();
      Row -= n;
      Moved();
      break;
    case 'B':
      Relative();
      Row += n;
      Moved();
      break;
    case 'C':
      Relative();
      Column += n;
      Moved();
      break;
    case 'D':
      Relative();
      Column -= n;
      Moved();
      break;
    case 'X':
      Relative();
      Erase(Row, Column, Column + n);
      Pending = false;
      break;
    case 'K':
      Relative();
      if (Param(p, 0, 0) != 0) {
        Fail("erase other than to the row's end");
      }
      Erase(Row, Column, Columns);
      Pending = false;
      break;
    case 'J':
      if (Param(p, 0, 0) != 2) {
        Fail("erase other than the whole screen");
      }
      for (int r = 0; r < Rows; ++r) {
        Erase(r, 0, Columns);
      }
      break;
    case '@': {
      std::vector<Cell>& line = Screen[static_cast<size_t>(Row)];
      for (int k = 0; k < n; ++k) {
        line.insert(line.begin() + Column, Cell{" ", false, Erased()});
        line.pop_back();
      }
      Pending = false;
      break;
    }
    case 'b':
      if (Last.size() != 1) {
        Fail("a repeat of a character that is not one byte");
      }
      for (int k = 0; k < n; ++k) {
        Put(Last, LastAcs);
      }
      break;
    case 'm':
      Sgr(p);
      break;
    default:
      Fail(std::string("unknown sequence CSI ") + final);
    }
    Clamp();
  }

  size_t Step(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0x1B) {
      if (i + 1 >= s.size()) {
        Fail("a cut-off sequence");
        return s.size();
      }
      if (s[i + 1] == '(' && i + 2 < s.size()) {
        LineDrawing = s[i + 2] == '0';
        return i + 3;
      }
      if (s[i + 1] != '[') {
        Fail(std::string("unknown sequence ESC ") + s[i + 1]);
        return i + 2;
      }
      size_t k = i + 2;
      const bool privateMode = k < s.size() && s[k] == '?';
      k += privateMode ? 1 : 0;
      std::vector<int> p;
      int value = -1;
      for (; k < s.size() && ((s[k] >= '0' && s[k] <= '9') || s[k] == ';'); ++k) {
        if (s[k] == ';') {
          p.push_back(value < 0 ? 0 : value);
          value = -1;
        } else {
          value = (value < 0 ? 0 : value) * 10 + (s[k] - '0');
        }
      }
      if (value >= 0 || (!p.empty())) {
        p.push_back(value < 0 ? 0 : value);
      }
      if (k >= s.size()) {
        Fail("a cut-off sequence");
        return s.size();
      }
      Csi(s[k], privateMode, p);
      return k + 1;
    }
    if (c == '\b') {
      Relative();
      Column = Column > 0 ? Column - 1 : 0;
      Moved();
      return i + 1;
    }
    if (c == '\r') {
      Relative();
      Column = 0;
      Moved();
      return i + 1;
    }
    if (c == '\n') {
      Relative();
      Moved();
      NewLine();
      return i + 1;
    }
    if (c == 0x0E || c == 0x0F) {
      if (!B.ShiftedAcs) {
        Fail("a shift the terminal does not know");
      }
      LineDrawing = c == 0x0E;
      return i + 1;
    }
    if (c == 0x07) {
      return i + 1;
    }
    if (c < 0x20 || c == 0x7F) {
      Fail("control byte " + std::to_string(c));
      return i + 1;
    }
    const int n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    Put(s.substr(i, static_cast<size_t>(n)), LineDrawing && c < 0x80);
    return i + static_cast<size_t>(n);
  }
};

} // namespace model
