#include "fields/edit_field.h"
#include "fields/key_codes.h"
#include "help/help.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/error_box.h"

namespace {

// The help file cannot hold byte 26 (it ends a text file), so the arrow keys'
// glyphs are written over the topic: column 3 of its rows 2 to 5.
constexpr uint8_t ArrowGlyphs[] = {26, 27, 24, 25};
constexpr uint8_t ArrowColumn = 3;
constexpr uint8_t FirstArrowRow = 2;

} // namespace

void FieldHelp() {
  HelpOpen();
  if (ShowHelpTopic(Cp("HilfeEingabefeld"))) {
    for (uint8_t i = 0; i < sizeof ArrowGlyphs; ++i) {
      WriteAt(ArrowColumn, static_cast<uint8_t>(FirstArrowRow + i), CharText(ArrowGlyphs[i]));
    }
    HideCursor();
    WaitForKeyCode(KeyEsc);
    ShowCursor();
  }
  HelpClose();
}
