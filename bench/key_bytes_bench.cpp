// Bytes per key for every editing key and for the windows that open and close
// (error box, traction list, help), each against the cheapest string that
// makes the same change on the same terminal, and beside the bare curses
// program for the keys it has too (digits, Backspace, and its kill of the line
// for Ctrl+Y).

#include <algorithm>
#include <cstdio>
#include <map>

#include "bench/bench.h"
#include "bench/cheapest_string.h"
#include "bench/pty_session.h"
#include "bench/screen_diff.h"

namespace {

struct KeyStep {
  const char* Label;
  const char* PtyKeys;    // as xterm sends them
  const char* ReplayKeys; // the same in a replay script
  int SettleMs = 0;       // a key that sounds a tone: the program waits it out before reading on
};

// From the empty number field: digits, the editing keys on a typed number,
// then a number that ends in the error box, one that needs the traction list,
// and the help over the field.
constexpr KeyStep Steps[] = {
    {"digit", "1", "1"},
    {"digit", "2", "2"},
    {"digit", "3", "3"},
    {"digit", "4", "4"},
    {"digit", "5", "5"},
    {"Backspace", "\177", "<bs>"},
    {"Ctrl+Y", "\031", "<c-y>"},
    {"digit", "1", "1"},
    {"digit", "2", "2"},
    {"digit", "3", "3"},
    {"digit", "4", "4"},
    {"Left", "\033[D", "<left>"},
    {"Left", "\033[D", "<left>"},
    {"Del", "\033[3~", "<del>"},
    {"Ins", "\033[2~", "<insert>"},
    {"Home", "\033[H", "<home>"},
    {"Right", "\033[C", "<right>"},
    {"End", "\033[F", "<end>"},
    {"Left", "\033[D", "<left>"},
    {"Ctrl+T", "\024", "<c-t>"},
    {"Ctrl+Y", "\031", "<c-y>"},
    {"digits 10311x", "10311x", "10311x"},
    {"Enter (check digit field)", "\r", "<enter>"},
    {"error box opens", "\r", "<enter>", 600},
    {"error box closes (Esc)", "\033", "<esc>"},
    {"next number", " ", " "},
    {"digits x03113, Enter, 7", "x03113\r7", "x03113<enter>7"},
    {"traction list opens", "\r", "<enter>"},
    {"traction list Down", "\033[B", "<down>"},
    {"traction list Up", "\033[A", "<up>"},
    {"traction list closes (Enter)", "\r", "<enter>"},
    {"next number", " ", " "},
    {"help opens (Alt+H)", "\033h", "<a-h>"},
    {"help closes (Esc)", "\033", "<esc>"},
};
constexpr int StepCount = sizeof Steps / sizeof Steps[0];
constexpr int Runs = 3;

// The same keys typed into the bare program's getnstr: five digits,
// Backspace, then its kill character, which empties the line as Ctrl+Y does.
struct BareStep {
  const char* Label;
  const char* Keys;
};
constexpr BareStep BareSteps[] = {
    {"digit", "1"}, {"digit", "2"},        {"digit", "3"},     {"digit", "4"},
    {"digit", "5"}, {"Backspace", "\177"}, {"Ctrl+Y", "\025"},
};

struct Measured {
  std::vector<std::vector<double>> Bytes; // per step, per run
  std::vector<FloorStyle> InForce;        // the colours at each step's start (first run)
};

bool MeasureTarvosen(const BenchConfig& config, Measured& m) {
  m.Bytes.assign(StepCount, {});
  for (int run = 0; run < Runs; ++run) {
    PtyChild child;
    if (!PtySpawn(child, {config.Tarvosen}, config.BuildDir) ||
        PtyWaitFor(child, TarvosenReadyMarker, 0, 5000) < 0) {
      PtyKill(child);
      return false;
    }
    PtyReadUntilQuiet(child, config.QuietMs, 2000);
    PtySend(child, "\r");
    PtyReadUntilQuiet(child, config.QuietMs, 2000);
    FloorStyle style;
    FloorFollow(child.Output, style);
    for (int i = 0; i < StepCount; ++i) {
      if (run == 0) {
        m.InForce.push_back(style);
      }
      const size_t from = child.Output.size();
      PtySend(child, Steps[i].PtyKeys);
      const int quiet = Steps[i].SettleMs > config.QuietMs ? Steps[i].SettleMs : config.QuietMs;
      m.Bytes[i].push_back(static_cast<double>(PtyReadUntilQuiet(child, quiet, 3000)));
      FloorFollow(child.Output.substr(from), style);
    }
    PtyKill(child);
  }
  return true;
}

std::map<std::string, double> MeasureBare(const BenchConfig& config) {
  std::map<std::string, std::vector<double>> bytes;
  for (int run = 0; run < Runs && config.BareReady; ++run) {
    PtyChild child;
    if (PtySpawn(child, BareArgs(config), config.BuildDir) &&
        PtyWaitFor(child, BareReadyMarker, 0, 5000) >= 0) {
      PtyReadUntilQuiet(child, config.QuietMs, 2000);
      for (const BareStep& s : BareSteps) {
        PtySend(child, s.Keys);
        bytes[s.Label].push_back(
            static_cast<double>(PtyReadUntilQuiet(child, config.QuietMs, 2000)));
      }
    }
    PtyKill(child);
  }
  std::map<std::string, double> medians;
  for (const auto& [label, values] : bytes) {
    medians[label] = Median(values);
  }
  return medians;
}

struct Group {
  int Steps = 0;
  int AtFloor = 0;     // steps that cost no more than the cheapest string
  double Worst = -1e9; // bytes over the floor at the worst step
  std::vector<double> Sent;
};

} // namespace

void RunKeyBytesBench(const BenchConfig& config) {
  std::printf("\n  -- bytes per key against the cheapest string (xterm-256color, %d runs) --\n",
              Runs);
  FloorTerminal terminal;
  if (!FloorLoadTerminal(terminal, "xterm-256color")) {
    std::printf("  no terminfo entry for xterm-256color: not measured\n");
    return;
  }
  Measured m;
  const bool measured = config.TarvosenReady && config.ReplayReady && MeasureTarvosen(config, m);
  if (!measured) {
    std::printf("  tarvosen or its replay not ready: not measured\n");
    return;
  }
  const std::map<std::string, double> bare = MeasureBare(config);
  std::map<std::string, Group> groups;
  std::vector<std::string> order;
  std::string script = "<Enter>";
  ReplayScreen before = ReplayAfter(config, script);
  std::printf("  %-30s %6s %6s %12s %12s\n", "key", "sent", "floor", "changed cells",
              "bare curses");
  for (int i = 0; i < StepCount; ++i) {
    script += Steps[i].ReplayKeys;
    const ReplayScreen after = ReplayAfter(config, script);
    if (!before.Ok || !after.Ok) {
      std::printf("  %-30s replay screen unreadable\n", Steps[i].Label);
      return;
    }
    const int bells = after.Beeps - before.Beeps;
    const int floor = CheapestString(terminal, before, after, m.InForce[static_cast<size_t>(i)]) +
                      bells * terminal.Bell;
    const double sent = Median(m.Bytes[static_cast<size_t>(i)]);
    const CellChange changed = ChangedCells(before, after);
    const auto peer = bare.find(Steps[i].Label);
    std::printf("  %-30s %6.0f %6d %12d %12s\n", Steps[i].Label, sent, floor, changed.Cells,
                peer != bare.end() ? Fixed(peer->second, 0).c_str() : "");
    Group& g = groups[Steps[i].Label];
    if (g.Steps == 0) {
      order.push_back(Steps[i].Label);
    }
    ++g.Steps;
    g.AtFloor += sent <= floor ? 1 : 0;
    g.Worst = std::max(g.Worst, sent - floor);
    g.Sent.push_back(sent);
    before = after;
  }
  for (const std::string& label : order) {
    const Group& g = groups[label];
    if (label.rfind("digits ", 0) == 0 || label == "next number" ||
        label.rfind("Enter (", 0) == 0) {
      continue; // steps on the way, shown above
    }
    const auto peer = bare.find(label);
    const double median = Median(g.Sent);
    const bool underPeer = peer == bare.end() || median <= peer->second;
    char floorText[64];
    std::snprintf(floorText, sizeof floorText, "%d of %d at it", g.AtFloor, g.Steps);
    Table.push_back({"2. bytes, " + label, Fixed(median, 0),
                     peer != bare.end() ? "bare curses " + Fixed(peer->second, 0) : "", floorText,
                     peer != bare.end() ? "<= floor, <= bare" : "<= floor",
                     Verdict(true, g.AtFloor == g.Steps && underPeer)});
  }
}
