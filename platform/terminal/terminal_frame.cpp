// Frames as bytes: the cells that look different from the front copy, found
// row by row where the console has written, and handed to the drawing of runs
// (terminal_frame_cells.cpp); the repaint, the notice, the leave.

#include "platform/terminal/terminal_frame.h"

#include <cstring>

#include "platform/terminal/terminal_frame_cells.h"
#include "platform/terminal/terminal_parameters.h"

namespace {

// Tables, for every cell of a frame asks.
void LearnLooks(FrameState& state, const FrameTerminal& terminal) {
  for (int i = 0; i < 256; ++i) {
    state.BlankChar[i] = FrameBlank(terminal.Glyphs[i]);
    const FrameStyle& style = terminal.Styles[i];
    state.BlankLook[i] = static_cast<uint16_t>(style.Background + 1);
    for (int j = 0; style.Reverse && j <= i; ++j) {
      if (FrameBlankLooksAlike(style, terminal.Styles[j])) {
        state.BlankLook[i] = static_cast<uint16_t>(FrameFirstReversedLook + j);
        break;
      }
    }
  }
  state.LooksLearnt = true;
}

// Cells that only look alike are taken into the front copy as they are wanted,
// so that their row compares equal from now on. Only the rows the console has
// written are looked at, eight bytes at a time.
void CollectChanges(FrameState& state, const uint8_t* image, bool all, uint32_t rows,
                    FrameChanges& changes) {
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
        if (!all && FrameCellLooksAlike(state, shown, wanted)) {
          shown[0] = wanted[0];
          shown[1] = wanted[1];
          continue;
        }
        changes.Cells[changes.Count++] = static_cast<uint16_t>(row * ScreenColumns + at / 2);
      }
    }
  }
}

void SetCursorVisible(FrameState& state, const FrameTerminal& terminal, bool visible,
                      FrameBuffer& out) {
  if (state.CursorVisible != static_cast<int>(visible)) {
    FramePut(out, visible ? terminal.ShowCursor : terminal.HideCursor);
    state.CursorVisible = visible;
  }
}

void ClearWindow(FrameState& state, const FrameTerminal& terminal, FrameBuffer& out) {
  // A reset first: terminals that erase in the current background would
  // otherwise paint the whole window in the last cell's colour.
  FramePutNormal(state, terminal, out);
  FramePut(out, terminal.Clear);
  // clear homes the cursor; without it the cells are painted over all the same
  state.Row = terminal.Clear.Length > 0 ? 0 : -1;
  state.Column = state.Row;
}

// The attribute of the most common plain blank, by background; -1 if none.
int CommonBlank(const FrameState& state, const uint8_t* image) {
  int seen[9] = {};
  int attribute[9] = {};
  for (int i = 0; i < ScreenBytes; i += 2) {
    if (FramePlainBlank(state, image + i)) {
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
  FramePutNormal(state, terminal, out);
  FrameSetStyle(state, terminal, ground, out);
  FramePut(out, terminal.Clear);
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
  FramePut(out, terminal.EnterScreen);
  FramePut(out, terminal.EnableAcs);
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
  static FrameChanges changes;
  changes.Count = 0;
  changes.EndRow = cursorRow;
  changes.EndColumn = cursorColumn;
  CollectChanges(state, image, all, repaint ? ConsoleAllRows : rows, changes);
  FrameDrawChanges(state, terminal, image, changes, out);
  state.FrontValid = true;
  // Hidden or not, the cursor stands where the console has it: terminals place
  // input methods and screen readers by it.
  FrameMoveTo(state, terminal, image, cursorRow, cursorColumn, out);
  SetCursorVisible(state, terminal, cursorVisible, out);
}

void FrameDrawNotice(FrameState& state, const FrameTerminal& terminal, const Text* lines, int count,
                     int rows, int columns, FrameBuffer& out) {
  ClearWindow(state, terminal, out);
  for (int row = 0; row < count && row < rows; ++row) {
    const Text& line = lines[row];
    for (int column = 0; column < line.Length && column < columns; ++column) {
      const FrameGlyph& glyph = terminal.Glyphs[static_cast<uint8_t>(line.Chars[column])];
      FrameMoveTo(state, terminal, nullptr, row, column, out);
      const FrameStyle& style = terminal.Styles[StartAttribute];
      FrameSetStyle(state, terminal,
                    FrameBlank(glyph) ? FrameBlankStyle(state, style, nullptr) : style, out);
      FramePutGlyph(state, terminal, glyph, out);
      FrameAdvance(state, column, columns);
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
  FramePutNormal(state, terminal, out);
  FramePut(out, terminal.DefaultColours);
  FrameSetAcs(state, terminal, false, out);
  FramePutTemplate(out, terminal.Address, rows > 0 ? rows - 1 : 0, 0);
  FramePut(out, terminal.ShowCursor);
  FramePut(out, terminal.ExitScreen);
  // a carriage return, so that the shell's tab stops count from the left again
  FramePut(out, "\r", 1);
  FrameInvalidate(state);
  state.CursorVisible = 1;
}

void FrameAppend(FrameBuffer& out, const FrameCap& cap) {
  FramePut(out, cap);
}

void FrameAppendBytes(FrameBuffer& out, const char* bytes, size_t length) {
  FramePut(out, bytes, length);
}

void FrameFlush(FrameBuffer& out) {
  if (out.Length > 0 && out.Spill != nullptr) {
    out.Spill(out);
  }
  out.Length = 0;
}
