#include "calculator/program_windows.h"

#include "calculator/main_loop.h"
#include "platform/cp437.h"
#include "screen/windows.h"

namespace {

struct ProgramWindow {
  uint8_t Number;
  uint8_t Left, Top, Right, Bottom;
  Text Title, Footer;
};

// Column 80 stays outside every frame: a character in the screen's last cell
// would scroll the screen.
constexpr ProgramWindow ProgramWindows[] = {
    {HeaderWindow, 1, 1, 79, 7, Cp("Tarvosen"), {}},
    {WorkWindow, 1, 8, 79, 22, {}, {}},
    {StatusWindow, 1, 23, 79, 25, {}, Cp(">> esc für Ende <<")},
    {NoticeWindow, 1, 1, 79, 25, Cp("Tarvosen"), Cp("<─┘ für Weiter")},
};

constexpr uint8_t FrameTextColour = 1;
constexpr uint8_t FrameBackColour = 0;

} // namespace

void OpenProgramWindow(uint8_t number) {
  for (const ProgramWindow& w : ProgramWindows) {
    if (w.Number == number) {
      OpenWindow(w.Number, w.Left, w.Top, w.Right, w.Bottom, FrameSingle, FrameTextColour,
                 FrameBackColour, w.Title, w.Footer);
      return;
    }
  }
}
