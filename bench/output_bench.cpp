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
  const char* Label;
  const char* PtyKeys;   // what the terminal sends for the key
  const char* ReplayKey; // the same key in a replay script
  bool NumberDigit;      // a digit typed into the number field
};

// One number: six digits, Enter, the check digit, Enter (the result line),
// a key for the next number.
constexpr CycleStep Cycle[] = {
    {"1", "1", "1", true},
    {"0", "0", "0", true},
    {"3", "3", "3", true},
    {"1", "1", "1", true},
    {"1", "1", "1", true},
    {"3", "3", "3", true},
    {"Enter", "\r", "<Enter>", false},
    {"7", "7", "7", false},
    {"Enter", "\r", "<Enter>", false},
    {"Space", " ", " ", false},
};
constexpr size_t CycleSteps = sizeof Cycle / sizeof Cycle[0];
constexpr const char* NoticeKey = "\r";
constexpr const char* NoticeReplayKey = "<Enter>";

ReplayScreen ReplayAfter(const BenchConfig& config, const std::string& script) {
  return ParseReplayOutput(RunCommand({config.Replay, "--attrs", "--", script}).Output);
}

// The cells each step of the cycle changes; false when a screen could not be read.
bool ReplayCycleChanges(const BenchConfig& config, std::vector<CellChange>& changes) {
  std::string script = NoticeReplayKey;
  ReplayScreen before = ReplayAfter(config, script);
  for (const CycleStep& step : Cycle) {
    script += step.ReplayKey;
    const ReplayScreen after = ReplayAfter(config, script);
    if (!before.Ok || !after.Ok) {
      return false;
    }
    changes.push_back(ChangedCells(before, after));
    before = after;
  }
  return true;
}

// The bytes of each step over config.Cycles numbers: sent[step][cycle].
bool MeasureTarvosen(const BenchConfig& config, std::vector<std::vector<double>>& sent) {
  PtyChild child;
  if (!PtySpawn(child, {config.Tarvosen}, config.BuildDir) ||
      PtyWaitFor(child, TarvosenReadyMarker, 0, 5000) < 0) {
    PtyKill(child);
    return false;
  }
  PtyReadUntilQuiet(child, config.QuietMs, 2000);
  PtySend(child, NoticeKey);
  PtyReadUntilQuiet(child, config.QuietMs, 2000);
  sent.assign(CycleSteps, {});
  int resultsSeen = 0;
  for (int n = 0; n < config.Cycles; ++n) {
    for (size_t i = 0; i < CycleSteps; ++i) {
      const size_t from = child.Output.size();
      PtySend(child, Cycle[i].PtyKeys);
      sent[i].push_back(static_cast<double>(PtyReadUntilQuiet(child, config.QuietMs, 2000)));
      if (child.Output.find("berechnete", from) != std::string::npos) {
        ++resultsSeen;
      }
    }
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
  std::vector<CellChange> changes;
  const bool changesKnown = config.ReplayReady && ReplayCycleChanges(config, changes);
  std::vector<std::vector<double>> sent;
  const bool measured = config.TarvosenReady && MeasureTarvosen(config, sent);
  std::vector<double> digitBytes;
  std::vector<double> cycleBytes(measured ? static_cast<size_t>(config.Cycles) : 0, 0.0);
  int cycleGlyphBytes = 0;
  std::printf("  %-6s %14s %14s %18s\n", "key", "changed cells", "glyph bytes", "sent, median");
  for (size_t i = 0; i < CycleSteps; ++i) {
    const CellChange c = changesKnown ? changes[i] : CellChange{-1, -1};
    cycleGlyphBytes += c.Bytes;
    if (measured) {
      for (size_t n = 0; n < cycleBytes.size(); ++n) {
        cycleBytes[n] += sent[i][n];
      }
      if (Cycle[i].NumberDigit) {
        digitBytes.insert(digitBytes.end(), sent[i].begin(), sent[i].end());
      }
    }
    std::printf("  %-6s %14d %14d %18s\n", Cycle[i].Label, c.Cells, c.Bytes,
                measured ? Fixed(Median(sent[i]), 0).c_str() : "not ready");
  }
  if (!changesKnown) {
    cycleGlyphBytes = -1;
  }
  const double digit = measured ? Median(digitBytes) : -1;
  const double cycle = measured ? Median(cycleBytes) : -1;
  std::printf("  tarvosen  typed digit median %s bytes (%zu digits), cycle median %s bytes, "
              "changed cells' glyphs %d bytes\n",
              measured ? Fixed(digit, 0).c_str() : "n/a", digitBytes.size(),
              measured ? Fixed(cycle, 0).c_str() : "n/a", cycleGlyphBytes);
  const double whiptail = AnchorDigitBytes(config, WhiptailArgs());
  const double dialog = AnchorDigitBytes(config, DialogArgs());
  std::printf("  for comparison, a digit in an inputbox: whiptail %.0f bytes, dialog %.0f bytes\n",
              whiptail, dialog);
  std::printf("  ratio cycle/changed-cell bytes %s\n", RatioText(cycle, cycleGlyphBytes).c_str());
  Table.push_back({"2. bytes per typed digit", measured ? Fixed(digit, 0) : "not ready",
                   "1 (the digit)", RatioText(digit, 1), "<= 2 bytes",
                   Verdict(measured, digit <= 2)});
  Table.push_back({"2. bytes per typed digit, whiptail", "", Fixed(whiptail, 0), "", "", ""});
  Table.push_back({"2. bytes per typed digit, dialog", "", Fixed(dialog, 0), "", "", ""});
  const bool cycleMeasured = measured && cycleGlyphBytes > 0;
  Table.push_back({"2. bytes per number cycle", measured ? Fixed(cycle, 0) : "not ready",
                   cycleGlyphBytes > 0 ? Fixed(cycleGlyphBytes, 0) + " (changed cells)" : "n/a",
                   RatioText(cycle, cycleGlyphBytes), "<= 1.3 x anchor",
                   Verdict(cycleMeasured, cycle <= 1.3 * cycleGlyphBytes)});
}
