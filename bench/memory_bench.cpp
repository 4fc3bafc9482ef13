// Peak resident memory (VmHWM) of the real programs waiting for input.

#include <cstdio>

#include "bench/bench.h"
#include "bench/pty_session.h"

namespace {

constexpr int MemoryRuns = 5;

// firstKey leaves a first screen that is not yet the waiting state.
double WaitingPeakKb(const BenchConfig& config, const std::vector<std::string>& argv,
                     const char* marker, const char* firstKey) {
  std::vector<double> kb;
  for (int run = 0; run < MemoryRuns; ++run) {
    PtyChild child;
    if (PtySpawn(child, argv, config.BuildDir) && PtyWaitFor(child, marker, 0, 5000) >= 0) {
      PtyReadUntilQuiet(child, config.QuietMs, 2000);
      if (firstKey != nullptr) {
        PtySend(child, firstKey);
        PtyReadUntilQuiet(child, config.QuietMs, 2000);
      }
      const long peak = PeakResidentKb(child.Pid);
      if (peak > 0) {
        kb.push_back(static_cast<double>(peak));
      }
    }
    PtyKill(child);
  }
  return Median(kb);
}

} // namespace

void RunMemoryBench(const BenchConfig& config) {
  std::printf("\n== 4. Peak resident memory while waiting for input (VmHWM, median of %d) ==\n",
              MemoryRuns);
  // tarvosen waits in the number field of its start screen
  const double tarvosen = config.TarvosenReady
                              ? WaitingPeakKb(config, {config.Tarvosen}, TarvosenReadyMarker, "\r")
                              : -1;
  const double bare =
      config.BareReady ? WaitingPeakKb(config, BareArgs(config), BareReadyMarker, nullptr) : -1;
  const double whiptail = WaitingPeakKb(config, WhiptailArgs(), AnchorReadyMarker, nullptr);
  const double dialog = WaitingPeakKb(config, DialogArgs(), AnchorReadyMarker, nullptr);
  std::printf("  tarvosen %s KiB, bare curses %.0f KiB, whiptail %.0f KiB, dialog %.0f KiB\n",
              tarvosen >= 0 ? Fixed(tarvosen, 0).c_str() : "not ready", bare, whiptail, dialog);
  std::printf("  ratio tarvosen/bare curses %s, tarvosen/whiptail %s, tarvosen/dialog %s\n",
              RatioText(tarvosen, bare).c_str(), RatioText(tarvosen, whiptail).c_str(),
              RatioText(tarvosen, dialog).c_str());
  const bool measured = tarvosen >= 0 && bare > 0;
  Table.push_back({"4. peak RSS KiB vs bare curses",
                   tarvosen >= 0 ? Fixed(tarvosen, 0) : "not ready", Fixed(bare, 0),
                   RatioText(tarvosen, bare), "<= 1", Verdict(measured, tarvosen <= bare)});
  Table.push_back({"4. peak RSS KiB vs whiptail", tarvosen >= 0 ? Fixed(tarvosen, 0) : "not ready",
                   Fixed(whiptail, 0), RatioText(tarvosen, whiptail), "<= 1",
                   Verdict(tarvosen >= 0 && whiptail > 0, tarvosen <= whiptail)});
  Table.push_back({"4. peak RSS KiB vs dialog", tarvosen >= 0 ? Fixed(tarvosen, 0) : "not ready",
                   Fixed(dialog, 0), RatioText(tarvosen, dialog), "", ""});
}
