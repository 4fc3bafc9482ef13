// Any bytes as the help file, read and shown: whatever the file holds, the help
// request ends with the screen, window, cursor and save stack as before.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "help/help.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/save_stack.h"
#include "screen/windows.h"

namespace {

std::string FilePath() {
  return "/tmp/tarvosen-help-fuzz-" + std::to_string(getpid()) + ".Hlp";
}

// Every message box waits for ESC; an empty queue answers ESC.
void AnswerEsc() {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FilePath();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    return 0;
  }
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  HeadlessReset();
  HeadlessOnIdle = AnswerEsc;
  InitColours();
  InitWindows();
  HelpFileName = path;
  HelpFileAssigned = true;
  SetWindow(2, 9, 78, 21);
  ConsoleGotoXY(5, 3);
  uint8_t before[ScreenBytes];
  ConsoleCopyOut(before);
  const WindowRect window = CurrentWindow;
  const uint8_t x = ConsoleWhereX(), y = ConsoleWhereY();

  HelpOpen();
  const bool shown = ShowHelpTopic(Cp("HilfeEingabefeld"));
  (void)shown;
  HelpClose();

  if (std::memcmp(before, Console.Memory, ScreenBytes) != 0 || ScreenDepth != 0 ||
      std::memcmp(&window, &CurrentWindow, sizeof window) != 0 || ConsoleWhereX() != x ||
      ConsoleWhereY() != y) {
    std::abort();
  }
  return 0;
}
