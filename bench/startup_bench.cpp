// Start-up to the first complete frame: from the fork to the read that
// brings the frame's last text, on an 80x25 pseudo-terminal.

#include <algorithm>
#include <cstdio>

#include "bench/bench.h"
#include "bench/pty_session.h"

namespace {

struct Contender {
  const char* Name;
  std::vector<std::string> Argv;
  const char* Marker;
  bool Active;
  std::vector<double> Ms;
  int Failures = 0;
};

void TimeOnce(Contender& c, const std::string& workDir) {
  PtyChild child;
  if (!PtySpawn(child, c.Argv, workDir)) {
    ++c.Failures;
    return;
  }
  const int64_t ns = PtyWaitFor(child, c.Marker, 0, 5000);
  PtyKill(child);
  if (ns < 0) {
    ++c.Failures;
  } else {
    c.Ms.push_back(static_cast<double>(ns) / 1e6);
  }
}

} // namespace

void RunStartupBench(const BenchConfig& config) {
  std::printf("\n== 1. Start-up to the first complete frame (80x25 pty, %d runs each) ==\n",
              config.StartRuns);
  Contender all[] = {
      {"tarvosen", {config.Tarvosen}, TarvosenReadyMarker, config.TarvosenReady, {}},
      {"whiptail", WhiptailArgs(), AnchorReadyMarker, true, {}},
      {"dialog", DialogArgs(), AnchorReadyMarker, true, {}},
  };
  // Taken in turns, so that a slow moment of the machine falls on all alike.
  for (int run = 0; run < config.StartRuns; ++run) {
    for (Contender& c : all) {
      if (c.Active) {
        TimeOnce(c, config.BuildDir);
      }
    }
  }
  double median[3];
  for (int i = 0; i < 3; ++i) {
    const Contender& c = all[i];
    median[i] = Median(c.Ms);
    if (!c.Active) {
      std::printf("  %-9s not ready\n", c.Name);
      continue;
    }
    const auto [low, high] = std::minmax_element(c.Ms.begin(), c.Ms.end());
    std::printf(
        "  %-9s median %7.2f ms  min %7.2f  max %7.2f  (%zu runs, %d failed, marker \"%s\")\n",
        c.Name, median[i], c.Ms.empty() ? -1.0 : *low, c.Ms.empty() ? -1.0 : *high, c.Ms.size(),
        c.Failures, c.Marker);
  }
  std::printf("  ratio tarvosen/whiptail %s, tarvosen/dialog %s\n",
              RatioText(median[0], median[1]).c_str(), RatioText(median[0], median[2]).c_str());
  const bool measured = median[0] >= 0;
  for (int i = 1; i < 3; ++i) {
    Table.push_back({std::string("1. start-up ms vs ") + all[i].Name,
                     measured ? Fixed(median[0], 2) : "not ready", Fixed(median[i], 2),
                     RatioText(median[0], median[i]), "< 1",
                     Verdict(measured && median[i] > 0, median[0] < median[i])});
  }
}
