// Bytes sent to the terminal per key: everything the program writes after a
// key until it has been quiet for a while, against the cells that really
// changed on the headless console between the waits before and after the key.

#include <cstdio>

#include "bench/bench.h"
#include "bench/pty_session.h"
#include "bench/run_command.h"
#include "bench/screen_diff.h"

namespace {

struct CycleStep {
  const char* PtyKeys;   // what the terminal sends for the key
  const char* ReplayKey; // the same key in a replay script
  bool NumberDigit;      // a digit typed into the number field
};

// One number: six digits, Enter, the check digit, Enter (the result line),
// a key for the next number.
constexpr CycleStep Cycle[] = {
    {"1", "1", true},         {"0", "0", true},  {"3", "3", true},         {"1", "1", true},
    {"1", "1", true},         {"3", "3", true},  {"\r", "<Enter>", false}, {"7", "7", false},
    {"\r", "<Enter>", false}, {" ", " ", false},
};
constexpr int CycleLength = sizeof Cycle / sizeof Cycle[0];
constexpr const char* NoticeKey = "\r";
constexpr const char* NoticeReplayKey = "<Enter>";

// The cells that change at each step of the cycle, summed; -1 cells when the
// replay could not be read.
CellChange ReplayCycleChange(const BenchConfig& config, CellChange& digit) {
  std::string script = NoticeReplayKey;
  ReplayScreen before = ParseReplayOutput(RunCommand({config.Replay, "--attrs", script}).Output);
  CellChange total;
  std::vector<double> digitCells, digitBytes;
  for (const CycleStep& step : Cycle) {
    script += step.ReplayKey;
    const ReplayScreen after =
        ParseReplayOutput(RunCommand({config.Replay, "--attrs", "--", script}).Output);
    if (!before.Ok || !after.Ok) {
      return {-1, -1};
    }
    const CellChange c = ChangedCells(before, after);
    std::printf("  replay step %-8s changed cells %4d, their bytes %4d\n",
                step.PtyKeys[0] == '\r' ? "<Enter>" : step.ReplayKey, c.Cells, c.Bytes);
    if (step.NumberDigit) {
      digitCells.push_back(c.Cells);
      digitBytes.push_back(c.Bytes);
    }
    total.Cells += c.Cells;
    total.Bytes += c.Bytes;
    before = after;
  }
  digit = {static_cast<int>(Median(digitCells)), static_cast<int>(Median(digitBytes))};
  return total;
}

// Per-digit and per-cycle bytes of the real program over config.Cycles numbers.
bool MeasureTarvosen(const BenchConfig& config, std::vector<double>& digitBytes,
                     std::vector<double>& cycleBytes) {
  PtyChild child;
  if (!PtySpawn(child, {config.Tarvosen}, config.BuildDir) ||
      PtyWaitFor(child, TarvosenReadyMarker, 0, 5000) < 0) {
    PtyKill(child);
    return false;
  }
  PtyReadUntilQuiet(child, config.QuietMs, 2000);
  PtySend(child, NoticeKey);
  PtyReadUntilQuiet(child, config.QuietMs, 2000);
  int resultsSeen = 0;
  for (int n = 0; n < config.Cycles; ++n) {
    double cycle = 0;
    for (const CycleStep& step : Cycle) {
      const size_t from = child.Output.size();
      PtySend(child, step.PtyKeys);
      const double bytes = static_cast<double>(PtyReadUntilQuiet(child, config.QuietMs, 2000));
      if (child.Output.find("berechnete", from) != std::string::npos) {
        ++resultsSeen;
      }
      if (step.NumberDigit) {
        digitBytes.push_back(bytes);
      }
      cycle += bytes;
    }
    cycleBytes.push_back(cycle);
  }
  PtyKill(child);
  if (resultsSeen != config.Cycles) {
    std::printf("  warning: %d result lines seen in %d cycles\n", resultsSeen, config.Cycles);
  }
  return true;
}

// The anchors' bytes for a digit typed into their inputbox.
double AnchorDigitBytes(const BenchConfig& config, const std::vector<std::string>& argv) {
  PtyChild child;
  std::vector<double> bytes;
  if (PtySpawn(child, argv, config.BuildDir) &&
      PtyWaitFor(child, AnchorReadyMarker, 0, 5000) >= 0) {
    PtyReadUntilQuiet(child, config.QuietMs, 2000);
    for (int i = 0; i < 20; ++i) {
      PtySend(child, i % 2 == 0 ? "1" : "0");
      bytes.push_back(static_cast<double>(PtyReadUntilQuiet(child, config.QuietMs, 2000)));
    }
  }
  PtyKill(child);
  return Median(bytes);
}

} // namespace

void RunOutputBench(const BenchConfig& config) {
  std::printf("\n== 2. Bytes to the terminal per key (quiet after %d ms, %d cycles) ==\n",
              config.QuietMs, config.Cycles);
  CellChange digitChange{-1, -1};
  CellChange cycleChange{-1, -1};
  if (config.ReplayReady) {
    cycleChange = ReplayCycleChange(config, digitChange);
    std::printf("  changed on the headless console: digit %d cells (%d bytes), cycle %d cells "
                "(%d bytes)\n",
                digitChange.Cells, digitChange.Bytes, cycleChange.Cells, cycleChange.Bytes);
  } else {
    std::printf("  replay not ready: changed cells unknown\n");
  }
  std::vector<double> digitBytes, cycleBytes;
  const bool measured = config.TarvosenReady && MeasureTarvosen(config, digitBytes, cycleBytes);
  const double digit = measured ? Median(digitBytes) : -1;
  const double cycle = measured ? Median(cycleBytes) : -1;
  if (measured) {
    std::printf("  tarvosen  typed digit median %.0f bytes (%zu digits), cycle median %.0f bytes "
                "(%zu cycles)\n",
                digit, digitBytes.size(), cycle, cycleBytes.size());
  } else {
    std::printf("  tarvosen  not ready\n");
  }
  const double whiptail = AnchorDigitBytes(config, WhiptailArgs());
  const double dialog = AnchorDigitBytes(config, DialogArgs());
  std::printf("  for comparison, a digit in an inputbox: whiptail %.0f bytes, dialog %.0f bytes\n",
              whiptail, dialog);
  std::printf("  ratio cycle/changed-cell bytes %s\n", RatioText(cycle, cycleChange.Bytes).c_str());
  Table.push_back({"2. bytes per typed digit", measured ? Fixed(digit, 0) : "not ready",
                   "1 (the digit)", RatioText(digit, 1), "<= 2 bytes",
                   Verdict(measured, digit <= 2)});
  Table.push_back({"2. bytes per typed digit, whiptail", "", Fixed(whiptail, 0), "", "", ""});
  Table.push_back({"2. bytes per typed digit, dialog", "", Fixed(dialog, 0), "", "", ""});
  const bool cycleMeasured = measured && cycleChange.Bytes > 0;
  Table.push_back({"2. bytes per number cycle", measured ? Fixed(cycle, 0) : "not ready",
                   cycleChange.Bytes > 0 ? Fixed(cycleChange.Bytes, 0) + " (changed cells)" : "n/a",
                   RatioText(cycle, cycleChange.Bytes), "<= 1.3",
                   Verdict(cycleMeasured, cycle <= 1.3 * cycleChange.Bytes)});
}
