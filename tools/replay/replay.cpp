#include "tools/replay/replay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calculator/main_loop.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/save_stack.h"
#include "tools/replay/key_script.h"

namespace {

bool PrintAttributes = false;

constexpr const char* Usage =
    "usage: tarvosen-replay [--heap BYTES] [--mono] [--attrs] [--] KEYS\n";

[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "tarvosen-replay: %s\n%s", message.c_str(), Usage);
  std::exit(2);
}

[[noreturn]] void PrintAndExit(const std::string& status) {
  std::string out = HeadlessScreenText();
  out += status;
  out += '\n';
  if (PrintAttributes) {
    out += HeadlessAttributeText();
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  std::exit(0);
}

void OnIdle() {
  PrintAndExit("-- waiting cursor=" + std::to_string(Console.CursorColumn) + "," +
               std::to_string(Console.CursorRow) +
               " visible=" + std::to_string(HeadlessCursorVisible() ? 1 : 0) + " beeps=" +
               std::to_string(HeadlessBeepCount()) + " depth=" + std::to_string(ScreenDepth));
}

void OnEnd(int exitCode) {
  PrintAndExit("-- ended exit=" + std::to_string(exitCode) +
               " beeps=" + std::to_string(HeadlessBeepCount()));
}

bool ParseBytes(const char* text, int32_t& value) {
  if (*text == '\0' || std::strlen(text) > 10) {
    return false;
  }
  long long v = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') {
      return false;
    }
    v = v * 10 + (*p - '0');
  }
  if (v > 0x7FFFFFFF) {
    return false;
  }
  value = static_cast<int32_t>(v);
  return true;
}

} // namespace

void ReplayMain(int argc, char** argv) {
  int32_t heap = DefaultHeapBudget;
  bool mono = false;
  const char* keys = nullptr;
  bool optionsDone = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!optionsDone && arg == "--") {
      optionsDone = true;
    } else if (!optionsDone && arg == "--heap") {
      if (i + 1 >= argc || !ParseBytes(argv[i + 1], heap)) {
        UsageError("--heap needs a number of bytes");
      }
      ++i;
    } else if (!optionsDone && arg == "--mono") {
      mono = true;
    } else if (!optionsDone && arg == "--attrs") {
      PrintAttributes = true;
    } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
      UsageError("unknown option " + arg);
    } else if (keys == nullptr) {
      keys = argv[i];
    } else {
      UsageError("only one KEYS argument");
    }
  }
  const KeyScriptResult script = ParseKeyScript(keys == nullptr ? "" : keys);
  if (!script.Ok) {
    UsageError(script.Error);
  }
  HeadlessReset();
  HeadlessSetMonochrome(mono);
  HeapSetBudget(heap);
  HeadlessSetKeys(script.Bytes);
  HeadlessOnIdle = OnIdle;
  HeadlessOnEnd = OnEnd;
  RunProgram();
}
