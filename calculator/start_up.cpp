#include "calculator/main_loop.h"
#include "help/help.h"
#include "platform/platform.h"
#include "screen/colours.h"
#include "screen/windows.h"

void StartUp() {
  PlatformStartConsole();
  InitColours();
  InitWindows();
  HelpInit();
  InitCursor();
}
