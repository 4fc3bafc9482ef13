// PC attribute bytes as curses colours and attributes. Colour pairs are made on
// first use: an eight-colour terminal often offers fewer pairs than the PC has
// combinations, and a screen uses only a handful of them.

#include "platform/terminal/terminal.h"

namespace {

// The PC counts black, blue, green, cyan, red, magenta, brown, light grey;
// curses counts red before blue.
constexpr short CursesOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool Bright = false;
short Pairs[16][8]; // 0 while not made
int NextPair = 1;

// Pair 0 would be the terminal's own default colours, which need not be the PC's
// light grey on black, so every combination gets a pair of its own.
short PairFor(uint8_t foreground, uint8_t background) {
  short& pair = Pairs[foreground][background];
  if (pair == 0 && NextPair < COLOR_PAIRS) {
    pair = static_cast<short>(NextPair++);
    init_pair(pair, TerminalCursesColour(foreground), CursesOfPc[background]);
  }
  return pair;
}

} // namespace

void TerminalPrepareColours() {
  Bright = !Terminal.Monochrome && COLORS >= 16 && COLOR_PAIRS > 128;
  for (auto& row : Pairs) {
    for (short& pair : row) {
      pair = 0;
    }
  }
  NextPair = 1;
}

bool TerminalBrightColours() {
  return Bright;
}

short TerminalCursesColour(uint8_t pcColour) {
  const short base = CursesOfPc[pcColour & 7];
  return (pcColour & 8) != 0 ? static_cast<short>(base + 8) : base;
}

void TerminalCellStyle(uint8_t attribute, attr_t& attrs, short& pair) {
  const uint8_t foreground = attribute & 15;
  const uint8_t background = (attribute >> 4) & 7;
  attrs = (attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
  pair = 0;
  if (Terminal.Monochrome) {
    // Dark text on a light ground is the scheme's inverse: the one difference a
    // monochrome screen has to keep.
    if (background > (foreground & 7)) {
      attrs |= A_REVERSE;
    }
    if ((foreground & 8) != 0) {
      attrs |= A_BOLD;
    }
    return;
  }
  uint8_t shown = foreground;
  if (!Bright && (foreground & 8) != 0) {
    attrs |= A_BOLD; // eight colours: bold is how such terminals brighten
    shown = foreground & 7;
  }
  pair = PairFor(shown, background);
}
