// Instructions and allocations of whole number cycles on the headless console
// under callgrind, and instructions per typed digit of the real programs on a
// pseudo-terminal under callgrind for comparison.

#include <unistd.h>

#include <cstdio>

#include "bench/bench.h"
#include "bench/callgrind_file.h"
#include "bench/pty_session.h"
#include "bench/run_command.h"

namespace {

constexpr const char* StartScript = "<Enter>";
constexpr const char* CycleScript = "103113<Enter>7<Enter> ";

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += s;
  }
  return out;
}

// Only the program counts, from the start of its main routine on: the
// replay tool's parsing of the script grows with the script and would
// otherwise show up as work per cycle. A dump on entering the routine leaves
// the program's part in the final file; collection switched on there instead
// (--toggle-collect) still counts the calls made before it.
CallgrindCounts ReplayUnderCallgrind(const BenchConfig& config, const std::string& script,
                                     const std::string& name) {
  const std::string file = config.TempDir + "/" + name;
  const CommandResult run =
      RunCommand({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + file,
                  "--dump-before=RunProgram*", config.Replay, "--", script},
                 false, config.BuildDir);
  CallgrindCounts counts = ReadCallgrindFile(file);
  // without the part before the routine the file would hold the whole run
  counts.Ok = counts.Ok && run.Ran && run.Output.find("-- waiting") != std::string::npos &&
              access((file + ".1").c_str(), R_OK) == 0;
  return counts;
}

// Instructions of a real program that shows its first frame and takes
// `digits` digits; the difference of two such runs is the work per digit.
long long PtyUnderCallgrind(const BenchConfig& config, std::vector<std::string> argv,
                            const char* marker, const char* firstKey, int digits,
                            const std::string& name) {
  const std::string file = config.TempDir + "/" + name;
  argv.insert(argv.begin(), {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + file});
  PtyChild child;
  // under valgrind a program needs far longer for its frame and each key
  const int quiet = 300;
  if (!PtySpawn(child, argv, config.BuildDir) || PtyWaitFor(child, marker, 0, 60000) < 0) {
    PtyKill(child);
    return -1;
  }
  PtyReadUntilQuiet(child, quiet, 10000);
  if (firstKey != nullptr) {
    PtySend(child, firstKey);
    PtyReadUntilQuiet(child, quiet, 10000);
  }
  for (int i = 0; i < digits; ++i) {
    PtySend(child, i % 2 == 0 ? "1" : "0");
    PtyReadUntilQuiet(child, quiet, 10000);
  }
  // SIGTERM: the program ends and valgrind writes its file
  PtyStop(child, 20000);
  const CallgrindCounts counts = ReadCallgrindFile(file);
  return counts.Ok ? counts.Instructions : -1;
}

double PerDigit(const BenchConfig& config, const std::vector<std::string>& argv, const char* marker,
                const char* firstKey, const char* name) {
  constexpr int Few = 1;
  constexpr int Many = 11;
  const long long few =
      PtyUnderCallgrind(config, argv, marker, firstKey, Few, std::string(name) + ".few");
  const long long many =
      PtyUnderCallgrind(config, argv, marker, firstKey, Many, std::string(name) + ".many");
  if (few < 0 || many < 0) {
    std::printf("  %-9s per typed digit: not measured\n", name);
    return -1;
  }
  const double perDigit = static_cast<double>(many - few) / (Many - Few);
  std::printf("  %-9s per typed digit on the terminal: %.0f instructions (%lld for %d, %lld for "
              "%d digits)\n",
              name, perDigit, few, Few, many, Many);
  return perDigit;
}

} // namespace

void RunCallgrindBench(const BenchConfig& config) {
  std::printf("\n== 3. Instructions and allocations per number cycle (callgrind) ==\n");
  CallgrindCounts start, one, ten, hundred, more;
  if (config.ReplayReady) {
    start = ReplayUnderCallgrind(config, StartScript, "start");
    one = ReplayUnderCallgrind(config, StartScript + std::string(CycleScript), "one");
    ten = ReplayUnderCallgrind(config, StartScript + Repeat(CycleScript, 10), "ten");
    hundred = ReplayUnderCallgrind(config, StartScript + Repeat(CycleScript, 100), "hundred");
    more = ReplayUnderCallgrind(config, StartScript + Repeat(CycleScript, 110), "more");
  }
  const bool measured = start.Ok && one.Ok && ten.Ok;
  double perCycle = -1;
  double allocations = -1;
  if (measured) {
    perCycle = static_cast<double>(ten.Instructions - one.Instructions) / 9;
    allocations = static_cast<double>(ten.Allocations - one.Allocations) / 9;
    std::printf("  headless: start %lld, +1 cycle %lld, +10 cycles %lld instructions\n",
                start.Instructions, one.Instructions, ten.Instructions);
    std::printf("  headless: first cycle %lld, each further cycle %.0f instructions\n",
                one.Instructions - start.Instructions, perCycle);
    std::printf("  allocations: start %lld, +1 cycle %lld, +10 cycles %lld, per cycle %.2f\n",
                start.Allocations, one.Allocations, ten.Allocations, allocations);
  } else {
    std::printf("  headless replay not ready\n");
  }
  const bool late = measured && hundred.Ok && more.Ok;
  const double lateCycle =
      late ? static_cast<double>(more.Instructions - hundred.Instructions) / 10 : -1;
  // keys: a digit and a Backspace, at first and after a thousand keys
  const std::string pair = "1<bs>";
  const CallgrindCounts fewKeys = ReplayUnderCallgrind(config, StartScript + Repeat(pair, 5), "k5");
  const CallgrindCounts tenKeys =
      ReplayUnderCallgrind(config, StartScript + Repeat(pair, 10), "k10");
  const CallgrindCounts manyKeys =
      ReplayUnderCallgrind(config, StartScript + Repeat(pair, 505), "k505");
  const CallgrindCounts moreKeys =
      ReplayUnderCallgrind(config, StartScript + Repeat(pair, 510), "k510");
  const bool keysMeasured = fewKeys.Ok && tenKeys.Ok && manyKeys.Ok && moreKeys.Ok;
  const double earlyKey =
      keysMeasured ? static_cast<double>(tenKeys.Instructions - fewKeys.Instructions) / 10 : -1;
  const double lateKey =
      keysMeasured ? static_cast<double>(moreKeys.Instructions - manyKeys.Instructions) / 10 : -1;
  std::printf("  headless: each cycle after 100 cycles %.0f instructions; each key %.0f at first, "
              "%.0f after 1000 keys\n",
              lateCycle, earlyKey, lateKey);

  const double tarvosen = config.TarvosenReady ? PerDigit(config, {config.Tarvosen},
                                                          TarvosenReadyMarker, "\r", "tarvosen")
                                               : -1;
  const double bare =
      config.BareReady ? PerDigit(config, BareArgs(config), BareReadyMarker, nullptr, "bare") : -1;
  const double whiptail = PerDigit(config, WhiptailArgs(), AnchorReadyMarker, nullptr, "whiptail");
  const double dialog = PerDigit(config, DialogArgs(), AnchorReadyMarker, nullptr, "dialog");
  // from the start to the first complete frame, and the step to the form
  const long long tarvosenStart =
      config.TarvosenReady
          ? PtyUnderCallgrind(config, {config.Tarvosen}, TarvosenReadyMarker, nullptr, 0, "ts")
          : -1;
  const long long tarvosenForm =
      config.TarvosenReady
          ? PtyUnderCallgrind(config, {config.Tarvosen}, TarvosenReadyMarker, "\r", 0, "tf")
          : -1;
  const long long bareStart =
      config.BareReady
          ? PtyUnderCallgrind(config, BareArgs(config), BareReadyMarker, nullptr, 0, "bs")
          : -1;
  std::printf("  start to the first frame: tarvosen %lld, bare curses %lld instructions; "
              "notice -> form %lld\n",
              tarvosenStart, bareStart,
              tarvosenStart >= 0 && tarvosenForm >= 0 ? tarvosenForm - tarvosenStart : -1);

  Table.push_back({"3. instructions per typed digit, pty vs bare curses",
                   tarvosen >= 0 ? Fixed(tarvosen, 0) : "not ready", Fixed(bare, 0),
                   RatioText(tarvosen, bare), "<= 0.5",
                   Verdict(tarvosen >= 0 && bare > 0, tarvosen <= 0.5 * bare)});
  Table.push_back(
      {"3. instructions to the first frame vs bare curses",
       tarvosenStart >= 0 ? Fixed(static_cast<double>(tarvosenStart), 0) : "not ready",
       Fixed(static_cast<double>(bareStart), 0),
       RatioText(static_cast<double>(tarvosenStart), static_cast<double>(bareStart)), "<= 0.6",
       Verdict(tarvosenStart >= 0 && bareStart > 0,
               static_cast<double>(tarvosenStart) <= 0.6 * static_cast<double>(bareStart))});
  Table.push_back({"3. instructions notice -> form (reported)",
                   tarvosenStart >= 0 && tarvosenForm >= 0
                       ? Fixed(static_cast<double>(tarvosenForm - tarvosenStart), 0)
                       : "n/a",
                   "", "", "", ""});
  Table.push_back({"3. instructions per digit, pty vs whiptail / dialog",
                   tarvosen >= 0 ? Fixed(tarvosen, 0) : "not ready",
                   Fixed(whiptail, 0) + " / " + Fixed(dialog, 0),
                   RatioText(tarvosen, whiptail) + " / " + RatioText(tarvosen, dialog), "", ""});
  Table.push_back({"3. instructions per cycle, headless", measured ? Fixed(perCycle, 0) : "n/a", "",
                   "", "", ""});
  Table.push_back({"3. instructions per cycle after 100 cycles", late ? Fixed(lateCycle, 0) : "n/a",
                   Fixed(perCycle, 0) + " at first", RatioText(lateCycle, perCycle), "flat",
                   Verdict(late, lateCycle <= perCycle * 1.01)});
  Table.push_back({"3. instructions per key after 1000 keys",
                   keysMeasured ? Fixed(lateKey, 0) : "n/a", Fixed(earlyKey, 0) + " at first",
                   RatioText(lateKey, earlyKey), "flat",
                   Verdict(keysMeasured, lateKey <= earlyKey * 1.01)});
  Table.push_back({"3. allocations per cycle", measured ? Fixed(allocations, 2) : "n/a", "0", "",
                   "0", Verdict(measured, allocations == 0)});
}
