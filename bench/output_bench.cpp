// Bytes sent to the terminal per key: everything the program writes after a
// key until it has been quiet for a while, against the cells that really
// changed on the headless console between the waits before and after the key.

#include <cstdio>

#include "bench/bench.h"
#include "bench/cheapest_string.h"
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
constexpr int NoticeRuns = 3;

struct StepFloors {
  CellChange Changed;
  int EraseAware = -1;
  int Cheapest = -1;
};

// The cells each step of the cycle changes and what they cost at least, from
// the colours in force at each step; false when a screen could not be read.
bool ReplayCycleChanges(const BenchConfig& config, const FloorTerminal& terminal,
                        const std::vector<FloorStyle>& inForce, std::vector<StepFloors>& floors) {
  std::string script = NoticeReplayKey;
  ReplayScreen before = ReplayAfter(config, script);
  for (size_t i = 0; i < CycleSteps; ++i) {
    script += Cycle[i].ReplayKey;
    const ReplayScreen after = ReplayAfter(config, script);
    if (!before.Ok || !after.Ok) {
      return false;
    }
    StepFloors f;
    f.Changed = ChangedCells(before, after);
    if (terminal.Ready) {
      f.EraseAware = EraseAwareFloor(terminal, before, after);
      f.Cheapest = i < inForce.size() ? CheapestString(terminal, before, after, inForce[i]) : -1;
    }
    floors.push_back(f);
    before = after;
  }
  return true;
}

bool StartInNumberField(const BenchConfig& config, PtyChild& child, double* noticeBytes,
                        FloorStyle* inForce = nullptr) {
  if (!PtySpawn(child, {config.Tarvosen}, config.BuildDir) ||
      PtyWaitFor(child, TarvosenReadyMarker, 0, 5000) < 0) {
    PtyKill(child);
    return false;
  }
  PtyReadUntilQuiet(child, config.QuietMs, 2000);
  if (inForce != nullptr) {
    FloorFollow(child.Output, *inForce);
  }
  PtySend(child, NoticeKey);
  const size_t bytes = PtyReadUntilQuiet(child, config.QuietMs, 2000);
  if (noticeBytes != nullptr) {
    *noticeBytes = static_cast<double>(bytes);
  }
  return true;
}

// The bytes of each step over config.Cycles numbers: sent[step][cycle]; the
// colours in force at each step of a cycle.
bool MeasureTarvosen(const BenchConfig& config, std::vector<std::vector<double>>& sent,
                     std::vector<FloorStyle>& inForce) {
  PtyChild child;
  if (!StartInNumberField(config, child, nullptr)) {
    return false;
  }
  sent.assign(CycleSteps, {});
  int resultsSeen = 0;
  FloorStyle style;
  FloorFollow(child.Output, style);
  for (int n = 0; n < config.Cycles; ++n) {
    for (size_t i = 0; i < CycleSteps; ++i) {
      // from the second number on, as every further number finds them
      if (n == (config.Cycles > 1 ? 1 : 0)) {
        inForce.push_back(style);
      }
      const size_t from = child.Output.size();
      PtySend(child, Cycle[i].PtyKeys);
      sent[i].push_back(static_cast<double>(PtyReadUntilQuiet(child, config.QuietMs, 2000)));
      FloorFollow(child.Output.substr(from), style);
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

double NoticeToFormBytes(const BenchConfig& config, FloorStyle& inForce) {
  std::vector<double> bytes;
  for (int run = 0; run < NoticeRuns; ++run) {
    PtyChild child;
    double b = 0;
    if (StartInNumberField(config, child, &b, &inForce)) {
      bytes.push_back(b);
    }
    PtyKill(child);
  }
  return Median(bytes);
}

std::string CycleKeys() {
  std::string keys;
  for (const CycleStep& step : Cycle) {
    keys += step.PtyKeys;
  }
  return keys;
}

// Nothing grows: the bytes of a digit and a Backspace, and of a whole cycle,
// once 1000 keys and 100 cycles have gone before them.
void MeasureFlatness(const BenchConfig& config, double cycleMedian) {
  PtyChild child;
  if (!StartInNumberField(config, child, nullptr)) {
    return;
  }
  auto pairBytes = [&child, &config](int pairs) {
    std::vector<double> bytes;
    for (int i = 0; i < pairs; ++i) {
      PtySend(child, "1");
      double b = static_cast<double>(PtyReadUntilQuiet(child, config.QuietMs, 2000));
      PtySend(child, "\177");
      b += static_cast<double>(PtyReadUntilQuiet(child, config.QuietMs, 2000));
      bytes.push_back(b);
    }
    return Median(bytes);
  };
  const double early = pairBytes(5);
  for (int burst = 0; burst < 20; ++burst) {
    std::string keys;
    for (int i = 0; i < 25; ++i) {
      keys += "1\177";
    }
    PtySend(child, keys);
    PtyReadUntilQuiet(child, config.QuietMs, 5000);
  }
  const double late = pairBytes(5);
  const std::string cycle = CycleKeys();
  for (int n = 0; n < 100; ++n) {
    PtySend(child, cycle);
    PtyReadUntilQuiet(child, config.QuietMs, 5000);
  }
  std::vector<double> cycles;
  for (int n = 0; n < 5; ++n) {
    double total = 0;
    for (const CycleStep& step : Cycle) {
      PtySend(child, step.PtyKeys);
      total += static_cast<double>(PtyReadUntilQuiet(child, config.QuietMs, 2000));
    }
    cycles.push_back(total);
  }
  PtyKill(child);
  const double lateCycle = Median(cycles);
  std::printf("  digit and Backspace: %.0f bytes at first, %.0f after 1000 keys; a cycle: %.0f "
              "bytes at first, %.0f after 100 cycles\n",
              early, late, cycleMedian, lateCycle);
  Table.push_back({"2. bytes per key after 1000 keys", Fixed(late, 0),
                   Fixed(early, 0) + " at first", RatioText(late, early), "flat",
                   Verdict(early > 0, late == early)});
  Table.push_back({"2. bytes per cycle after 100 cycles", Fixed(lateCycle, 0),
                   Fixed(cycleMedian, 0) + " at first", RatioText(lateCycle, cycleMedian), "flat",
                   Verdict(cycleMedian > 0, lateCycle == cycleMedian)});
}

// The anchors' bytes for a digit typed into their inputbox.
double AnchorDigitBytes(const BenchConfig& config, const std::vector<std::string>& argv,
                        const char* marker) {
  PtyChild child;
  std::vector<double> bytes;
  if (PtySpawn(child, argv, config.BuildDir) && PtyWaitFor(child, marker, 0, 5000) >= 0) {
    PtyReadUntilQuiet(child, config.QuietMs, 2000);
    for (int i = 0; i < 10; ++i) {
      PtySend(child, i % 2 == 0 ? "1" : "0");
      bytes.push_back(static_cast<double>(PtyReadUntilQuiet(child, config.QuietMs, 2000)));
    }
  }
  PtyKill(child);
  return Median(bytes);
}

} // namespace

ReplayScreen ReplayAfter(const BenchConfig& config, const std::string& script) {
  return ParseReplayOutput(
      RunCommand({config.Replay, "--attrs", "--", script}, false, config.BuildDir).Output);
}

void RunOutputBench(const BenchConfig& config) {
  std::printf("\n== 2. Bytes to the terminal per key (quiet after %d ms, %d cycles) ==\n",
              config.QuietMs, config.Cycles);
  RunKeyBytesBench(config);

  std::printf("\n  -- a whole number cycle and the step from the notice to the form --\n");
  FloorTerminal terminal;
  FloorLoadTerminal(terminal, "xterm-256color");
  std::vector<std::vector<double>> sent;
  std::vector<FloorStyle> inForce;
  const bool measured = config.TarvosenReady && MeasureTarvosen(config, sent, inForce);
  std::vector<StepFloors> floors;
  const bool changesKnown =
      config.ReplayReady && ReplayCycleChanges(config, terminal, inForce, floors);
  std::vector<double> digitBytes;
  std::vector<double> cycleBytes(measured ? static_cast<size_t>(config.Cycles) : 0, 0.0);
  int cycleGlyphBytes = 0;
  int cycleFloor = 0;
  int cycleCheapest = 0;
  std::printf("  %-6s %14s %12s %12s %9s %14s\n", "key", "changed cells", "glyph bytes",
              "erase-aware", "cheapest", "sent, median");
  for (size_t i = 0; i < CycleSteps; ++i) {
    const StepFloors f = changesKnown ? floors[i] : StepFloors{{-1, -1}, -1, -1};
    cycleGlyphBytes += f.Changed.Bytes;
    cycleFloor += f.EraseAware;
    cycleCheapest += f.Cheapest;
    if (measured) {
      for (size_t n = 0; n < cycleBytes.size(); ++n) {
        cycleBytes[n] += sent[i][n];
      }
      if (Cycle[i].NumberDigit) {
        digitBytes.insert(digitBytes.end(), sent[i].begin(), sent[i].end());
      }
    }
    std::printf("  %-6s %14d %12d %12d %9d %14s\n", Cycle[i].Label, f.Changed.Cells,
                f.Changed.Bytes, f.EraseAware, f.Cheapest,
                measured ? Fixed(Median(sent[i]), 0).c_str() : "not ready");
  }
  const bool floorsKnown = changesKnown && terminal.Ready;
  FloorStyle noticeStyle;
  const double notice = measured ? NoticeToFormBytes(config, noticeStyle) : -1;
  int noticeFloor = -1;
  int noticeCheapest = -1;
  if (floorsKnown) {
    const ReplayScreen shown = ReplayAfter(config, "");
    const ReplayScreen form = ReplayAfter(config, NoticeReplayKey);
    if (shown.Ok && form.Ok) {
      noticeFloor = EraseAwareFloor(terminal, shown, form);
      noticeCheapest = CheapestString(terminal, shown, form, noticeStyle);
    }
  }
  const double digit = measured ? Median(digitBytes) : -1;
  const double cycle = measured ? Median(cycleBytes) : -1;
  std::printf("  notice -> form: %s bytes sent, erase-aware floor %d, cheapest %d\n",
              Fixed(notice, 0).c_str(), noticeFloor, noticeCheapest);
  std::printf("  tarvosen  typed digit median %s bytes (%zu digits), cycle median %s bytes, "
              "changed cells' glyphs %d bytes, erase-aware floor %d, cheapest %d\n",
              measured ? Fixed(digit, 0).c_str() : "n/a", digitBytes.size(),
              measured ? Fixed(cycle, 0).c_str() : "n/a", cycleGlyphBytes, cycleFloor,
              cycleCheapest);
  const double whiptail = AnchorDigitBytes(config, WhiptailArgs(), AnchorReadyMarker);
  const double dialog = AnchorDigitBytes(config, DialogArgs(), AnchorReadyMarker);
  std::printf("  for comparison, a digit in an inputbox: whiptail %.0f bytes, dialog %.0f bytes\n",
              whiptail, dialog);
  const bool cycleMeasured = measured && floorsKnown && noticeFloor > 0 && notice > 0;
  const double whole = cycle + notice;
  const double wholeFloor = cycleFloor + noticeFloor;
  Table.push_back({"2. bytes per number cycle + notice -> form",
                   cycleMeasured ? Fixed(whole, 0) : "not ready",
                   Fixed(wholeFloor, 0) + " (erase-aware floor)", RatioText(whole, wholeFloor),
                   "<= 1.1 x floor", Verdict(cycleMeasured, whole <= 1.1 * wholeFloor)});
  Table.push_back({"2. ... the cycle alone", Fixed(cycle, 0), Fixed(cycleFloor, 0),
                   RatioText(cycle, cycleFloor), "", ""});
  Table.push_back({"2. ... notice -> form alone", Fixed(notice, 0), Fixed(noticeFloor, 0),
                   RatioText(notice, noticeFloor), "", ""});
  Table.push_back(
      {"2. ... against the cheapest strings", Fixed(whole, 0),
       Fixed(cycleCheapest + noticeCheapest, 0) + " (cheapest)",
       RatioText(whole, cycleCheapest + noticeCheapest), "<= 1 x cheapest",
       Verdict(cycleMeasured && noticeCheapest > 0, whole <= cycleCheapest + noticeCheapest)});
  Table.push_back({"2. bytes per typed digit, whiptail / dialog", Fixed(digit, 0),
                   Fixed(whiptail, 0) + " / " + Fixed(dialog, 0), "", "", ""});
  if (measured) {
    MeasureFlatness(config, cycle);
  }
  RunSystemCallBench(config);
}
