// The screen the program ends on stays visible: the program's screen vanishes
// with the alternate screen, so the last console screen is printed into the
// normal one, in its colours. A screen the program cleared leaves nothing behind.

#include <climits>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/console.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_parameters.h"

namespace {

bool Blank(uint8_t character) {
  return character == ' ' || character == 0 || character == 0xFF;
}

bool ScreenBlank() {
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      if (!Blank(CellChar(column, row))) {
        return false;
      }
    }
  }
  return true;
}

// A terminfo string (its padding left out), or the plain ANSI form where the
// entry has none.
void AppendCap(std::string& out, EntryString name, const char* fallback, int parameter = 0,
               bool counted = false) {
  const char* cap = TerminalCap(name);
  char bytes[64];
  const int n = cap != nullptr ? ExpandParameters(cap, &parameter, 1, bytes, sizeof bytes) : -1;
  if (n >= 0) {
    out.append(bytes, static_cast<size_t>(n));
  } else if (!counted) {
    out += fallback;
  }
}

void AppendColour(std::string& out, EntryString name, short colour, int ansiBase) {
  if (TerminalCap(name) != nullptr) {
    AppendCap(out, name, "", colour, true);
    return;
  }
  char plain[16];
  std::snprintf(plain, sizeof plain, "\033[%dm",
                colour < 8 ? ansiBase + colour : ansiBase + 60 + colour - 8);
  out += plain;
}

void AppendStyle(std::string& out, uint8_t attribute) {
  AppendCap(out, EntryString::Normal, "\033[0m");
  attr_t attrs = (attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
  if (Terminal.Monochrome) {
    attrs = TerminalCellAttributes(attribute);
  } else {
    const bool bright = TerminalBrightColours();
    const uint8_t foreground = bright ? attribute & 15 : attribute & 7;
    if (!bright && (attribute & 8) != 0) {
      attrs |= A_BOLD;
    }
    AppendColour(out, EntryString::AnsiForeground, TerminalCursesColour(foreground), 30);
    AppendColour(out, EntryString::AnsiBackground, TerminalCursesColour((attribute >> 4) & 7), 40);
  }
  if ((attrs & A_REVERSE) != 0) {
    AppendCap(out, EntryString::Reverse, "\033[7m");
  }
  if ((attrs & A_BOLD) != 0) {
    AppendCap(out, EntryString::Bold, "\033[1m");
  }
  if ((attrs & A_BLINK) != 0) {
    AppendCap(out, EntryString::Blink, "\033[5m");
  }
}

void AppendGlyph(std::string& out, uint8_t character) {
  char bytes[4];
  const size_t n = TerminalEncodeGlyph(TerminalTextGlyph(character), bytes);
  if (n == 0) {
    out += '?';
    return;
  }
  out.append(bytes, n);
}

} // namespace

void TerminalPrintFinalScreen() {
  if (ScreenBlank()) {
    return;
  }
  std::string out;
  for (int row = 1; row <= ScreenRows; ++row) {
    int last = ScreenColumns;
    while (last > 0 && Blank(CellChar(last, row)) && (CellAttribute(last, row) & 0x70) == 0) {
      --last;
    }
    int style = -1;
    for (int column = 1; column <= last; ++column) {
      const uint8_t attribute = CellAttribute(column, row);
      if (attribute != style) {
        AppendStyle(out, attribute);
        style = attribute;
      }
      AppendGlyph(out, CellChar(column, row));
    }
    if (style != -1) {
      AppendCap(out, EntryString::Normal, "\033[0m");
    }
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}
