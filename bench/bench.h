#pragma once
// What the benchmarks share: the programs under test, the result table and a
// few statistics helpers.

#include <string>
#include <vector>

struct BenchConfig {
  std::string BuildDir; // holds tarvosen, tarvosen-replay and SysHelp.Hlp
  std::string Tarvosen;
  std::string Replay;
  bool TarvosenReady = false; // the real program draws its notice screen
  bool ReplayReady = false;   // the replay tool runs a start screen to its wait
  int StartRuns = 50;
  int Cycles = 20;
  int QuietMs = 50;
  std::string TempDir; // callgrind output files
};

struct TableRow {
  std::string Measure;
  std::string Tarvosen;
  std::string Anchor;
  std::string Ratio;
  std::string Target;
  std::string Verdict;
};

extern std::vector<TableRow> Table;

// The anchors' inputbox, the same in every benchmark.
std::vector<std::string> WhiptailArgs();
std::vector<std::string> DialogArgs();

// The last text each program draws in its first frame. Every program paints
// a frame top to bottom in one refresh, so the bottom-most text arrives last
// but for frame lines and shadows without letters.
// tarvosen: the notice footer on the bottom frame row.
constexpr const char* TarvosenReadyMarker = "Weiter";
// whiptail and dialog: the Cancel button, the last text of the box's bottom
// row. dialog colours the button's C as its hot key and its closing bracket
// apart, so only "ancel" arrives as one run of bytes in both.
constexpr const char* AnchorReadyMarker = "ancel";

double Median(std::vector<double> values);
std::string Fixed(double value, int decimals);
// "0.62" or "n/a" when either side is missing
std::string RatioText(double value, double anchor);
std::string Verdict(bool measured, bool met);

void RunStartupBench(const BenchConfig& config);
void RunOutputBench(const BenchConfig& config);
void RunCallgrindBench(const BenchConfig& config);
void RunMemoryBench(const BenchConfig& config);
void RunCommandLineBench(const BenchConfig& config);
void PrintTable();
