#include "help/help.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/error_box.h"
#include "screen/save_stack.h"
#include "screen/windows.h"

namespace {

// The window and cursor in force before the help; HelpOpen and HelpClose come
// in pairs and never nest.
struct SavedView {
  uint8_t Left, Top, Right, Bottom;
  uint8_t Column, Row;
};

SavedView ViewBeforeHelp = {1, 1, 80, 25, 1, 1};

constexpr Text HelpMessages[] = {
    Cp("Hilfesystem nicht initialisiert!"),
    Cp("Falsche Fensterparameter!"),
    Cp("Hilfetext nicht gefunden!"),
};

} // namespace

void HelpOpen() {
  SavedView& v = ViewBeforeHelp;
  GetWindowAndCursor(v.Left, v.Top, v.Right, v.Bottom, v.Column, v.Row);
  FullScreen();
  PushScreen();
}

void HelpClose() {
  const SavedView& v = ViewBeforeHelp;
  PopScreen();
  RestoreWindowAndCursor(v.Left, v.Top, v.Right, v.Bottom, v.Column, v.Row);
  ResetColours();
}

void HelpMessage(uint8_t kind) {
  if (kind >= 1 && kind <= sizeof HelpMessages / sizeof HelpMessages[0]) {
    ErrorBox(HelpMessages[kind - 1]);
  }
}
