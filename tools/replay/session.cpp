#include "tools/replay/session.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "calculator/main_loop.h"
#include "fields/edit_field.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/error_code.h"
#include "screen/save_stack.h"
#include "screen/windows.h"

namespace {

std::jmp_buf ProgramEnded;
int LastExitCode = 0;
int LastDepth = 0;
size_t GivenKeys = 0;
int32_t Budget = DefaultHeapBudget;
bool Draining = false;

void DrainAlternating() {
  Draining = true;
  std::string keys;
  for (int i = 0; i < 32; ++i) {
    keys += "\x1b\r";
  }
  HeadlessSetKeys(keys);
}

// Only plain data lives on the stack between here and the program's end, so
// leaving it by a jump skips no destructor that matters.
void OnEnd(int exitCode) {
  LastExitCode = exitCode;
  LastDepth = ScreenDepth;
  std::longjmp(ProgramEnded, 1);
}

[[noreturn]] void Broken(const char* rule) {
  std::fprintf(stderr, "broken between keys: %s\n", rule);
  std::abort();
}

} // namespace

void CheckBetweenKeys() {
  if (Console.CursorColumn < Console.WindowLeft || Console.CursorColumn > Console.WindowRight ||
      Console.CursorRow < Console.WindowTop || Console.CursorRow > Console.WindowBottom) {
    Broken("cursor outside the window");
  }
  if (CurrentWindow.Left != Console.WindowLeft || CurrentWindow.Top != Console.WindowTop ||
      CurrentWindow.Right != Console.WindowRight || CurrentWindow.Bottom != Console.WindowBottom) {
    Broken("window record and console disagree");
  }
  // Help over a field with an error box over the help is the deepest the screens nest.
  if (ScreenDepth > 3) {
    Broken("screen save stack deeper than any screen of the program");
  }
  if (HeapMaxAvail() != Budget - ScreenDepth * ScreenImageSize) {
    Broken("heap not holding exactly the stacked screens");
  }
}

SessionResult RunSession(const std::string& keys, int32_t heapBudget, void (*check)()) {
  HeadlessReset();
  HeapSetBudget(heapBudget);
  Budget = heapBudget;
  HeadlessSetKeys(keys);
  GivenKeys = keys.size();
  Draining = false;
  ExitKey = 0;
  ErrorCode = 0;
  HeadlessOnIdle = DrainAlternating;
  HeadlessOnEnd = OnEnd;
  HeadlessOnKeyRead = check;
  if (setjmp(ProgramEnded) == 0) {
    RunProgram();
  }
  const size_t read = Draining ? GivenKeys : GivenKeys - HeadlessKeysLeft();
  HeadlessOnKeyRead = nullptr;
  while (ScreenDepth > 0) {
    PopScreen();
  }
  return {LastExitCode, read, LastDepth};
}
