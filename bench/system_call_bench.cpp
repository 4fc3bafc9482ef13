// System calls per typed key, counted by strace: a key should cost its read,
// its frame's write and the wait for the next one, nothing else.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "bench/bench.h"
#include "bench/pty_session.h"

namespace {

constexpr int Keys = 10;

} // namespace

void RunSystemCallBench(const BenchConfig& config) {
  std::printf("\n  -- system calls per typed digit (strace) --\n");
  if (!config.TarvosenReady || std::system("command -v strace >/dev/null 2>&1") != 0) {
    std::printf("  strace or tarvosen missing: not measured\n");
    Table.push_back({"2. system calls per typed digit", "n/a", "", "", "read, write, poll",
                     Verdict(false, false)});
    return;
  }
  const std::string file = config.TempDir + "/strace";
  PtyChild child;
  if (!PtySpawn(child, {"strace", "-o", file, config.Tarvosen}, config.BuildDir) ||
      PtyWaitFor(child, TarvosenReadyMarker, 0, 10000) < 0) {
    PtyKill(child);
    return;
  }
  PtyReadUntilQuiet(child, 100, 3000);
  PtySend(child, "\r");
  PtyReadUntilQuiet(child, 100, 3000);
  for (int i = 0; i < Keys; ++i) {
    PtySend(child, i % 2 == 0 ? "1" : "0");
    PtyReadUntilQuiet(child, 100, 3000);
  }
  // the program ends by itself (ESC, then any key), so strace writes all
  PtySend(child, "\033");
  PtyReadUntilQuiet(child, 200, 3000);
  PtySend(child, "\r");
  PtyReadUntilQuiet(child, 200, 5000);
  PtyStop(child, 5000);

  // From the read of the first digit to the read of the key after the last.
  std::ifstream in(file);
  std::map<std::string, int> calls;
  int keysSeen = 0;
  for (std::string line; std::getline(in, line);) {
    const bool keyRead =
        line.rfind("read(0, \"", 0) == 0 && line.size() > 9 && (line[9] == '0' || line[9] == '1');
    if (keyRead) {
      ++keysSeen;
    } else if (line.rfind("read(0, ", 0) == 0 && keysSeen > 0) {
      break;
    }
    if (keysSeen > 0) {
      ++calls[line.substr(0, line.find('('))];
    }
  }
  std::string text;
  bool lean = keysSeen == Keys;
  for (const auto& [name, count] : calls) {
    char part[64];
    std::snprintf(part, sizeof part, "%s%s %.1f", text.empty() ? "" : ", ", name.c_str(),
                  static_cast<double>(count) / Keys);
    text += part;
    lean = lean && count == Keys && (name == "read" || name == "write" || name == "poll");
  }
  std::printf("  per digit: %s (%d digits seen)\n", text.c_str(), keysSeen);
  Table.push_back({"2. system calls per typed digit", text, "", "", "read, write, poll",
                   Verdict(keysSeen == Keys, lean)});
}
