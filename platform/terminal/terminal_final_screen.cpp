// The screen the program ends on stays visible: the program's screen vanishes
// with the alternate screen, so the last console screen is printed into the
// normal one, in its colours. A screen the program cleared leaves nothing behind.

#include <climits>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/console.h"
#include "platform/terminal/terminal.h"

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

// A terminfo string, or the plain ANSI form where the entry has none.
void AppendCap(std::string& out, const char* name, const char* fallback) {
  const char* cap = tigetstr(name);
  const bool usable = cap != nullptr && cap != reinterpret_cast<const char*>(-1);
  out += usable ? cap : fallback;
}

void AppendColour(std::string& out, const char* name, short colour, int ansiBase) {
  const char* cap = tigetstr(name);
  if (cap != nullptr && cap != reinterpret_cast<const char*>(-1)) {
    const char* set = tiparm(cap, static_cast<int>(colour));
    if (set != nullptr) {
      out += set;
      return;
    }
  }
  char plain[16];
  std::snprintf(plain, sizeof plain, "\033[%dm",
                colour < 8 ? ansiBase + colour : ansiBase + 60 + colour - 8);
  out += plain;
}

void AppendStyle(std::string& out, uint8_t attribute) {
  AppendCap(out, "sgr0", "\033[0m");
  attr_t attrs = (attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
  if (Terminal.Monochrome) {
    attrs = TerminalCellAttributes(attribute);
  } else {
    const bool bright = TerminalBrightColours();
    const uint8_t foreground = bright ? attribute & 15 : attribute & 7;
    if (!bright && (attribute & 8) != 0) {
      attrs |= A_BOLD;
    }
    AppendColour(out, "setaf", TerminalCursesColour(foreground), 30);
    AppendColour(out, "setab", TerminalCursesColour((attribute >> 4) & 7), 40);
  }
  if ((attrs & A_REVERSE) != 0) {
    AppendCap(out, "rev", "\033[7m");
  }
  if ((attrs & A_BOLD) != 0) {
    AppendCap(out, "bold", "\033[1m");
  }
  if ((attrs & A_BLINK) != 0) {
    AppendCap(out, "blink", "\033[5m");
  }
}

void AppendGlyph(std::string& out, uint8_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(TerminalTextGlyph(character)), &state);
  if (n == static_cast<size_t>(-1)) {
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
      AppendCap(out, "sgr0", "\033[0m");
    }
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}
