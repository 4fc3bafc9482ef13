// PC attribute bytes as terminal colours and attributes. The colours go out as
// setaf and setab, so colour pairs play no part.

#include "platform/terminal/terminal.h"

namespace {

// The PC counts black, blue, green, cyan, red, magenta, brown, light grey;
// curses counts red before blue.
constexpr short CursesOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool Bright = false;

bool HasCap(EntryString name) {
  return TerminalCap(name) != nullptr;
}

} // namespace

void TerminalPrepareColours() {
  Bright = !Terminal.Monochrome && TerminalNumber(EntryNumber::Colours) >= 16;
}

bool TerminalHasColours() {
  return TerminalNumber(EntryNumber::Colours) > 0 &&
         ((HasCap(EntryString::AnsiForeground) && HasCap(EntryString::AnsiBackground)) ||
          (HasCap(EntryString::Foreground) && HasCap(EntryString::Background)));
}

bool TerminalBrightColours() {
  return Bright;
}

short TerminalCursesColour(uint8_t pcColour) {
  const short base = CursesOfPc[pcColour & 7];
  return (pcColour & 8) != 0 ? static_cast<short>(base + 8) : base;
}

attr_t TerminalCellAttributes(uint8_t attribute) {
  const uint8_t foreground = attribute & 15;
  const uint8_t background = (attribute >> 4) & 7;
  attr_t attrs = (attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
  if (Terminal.Monochrome) {
    // Dark text on a light ground is the scheme's inverse: the one difference a
    // monochrome screen has to keep.
    if (background > (foreground & 7)) {
      attrs |= A_REVERSE;
    }
    if ((foreground & 8) != 0) {
      attrs |= A_BOLD;
    }
    return attrs;
  }
  if (!Bright && (foreground & 8) != 0) {
    attrs |= A_BOLD; // eight colours: bold is how such terminals brighten
  }
  return attrs;
}
