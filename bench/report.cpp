#include <algorithm>
#include <cstdio>

#include "bench/bench.h"

std::vector<TableRow> Table;

std::vector<std::string> WhiptailArgs() {
  return {"whiptail", "--inputbox", "Nummer", "8", "40"};
}

std::vector<std::string> DialogArgs() {
  return {"dialog", "--inputbox", "Nummer", "8", "40"};
}

std::vector<std::string> BareArgs(const BenchConfig& config) {
  return {config.BareCurses};
}

double Median(std::vector<double> values) {
  if (values.empty()) {
    return -1;
  }
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string RatioText(double value, double anchor) {
  if (value < 0 || anchor <= 0) {
    return "n/a";
  }
  return Fixed(value / anchor, 2);
}

std::string Verdict(bool measured, bool met) {
  if (!measured) {
    return "not measured";
  }
  return met ? "met" : "MISSED";
}

void PrintTable() {
  const TableRow head{"measure", "tarvosen", "anchor", "ratio", "target", "verdict"};
  size_t width[6] = {};
  auto widen = [&width](const TableRow& r) {
    const std::string* cells[6] = {&r.Measure, &r.Tarvosen, &r.Anchor,
                                   &r.Ratio,   &r.Target,   &r.Verdict};
    for (int i = 0; i < 6; ++i) {
      width[i] = std::max(width[i], cells[i]->size());
    }
  };
  widen(head);
  for (const TableRow& r : Table) {
    widen(r);
  }
  auto print = [&width](const TableRow& r) {
    std::printf("%-*s | %*s | %*s | %*s | %-*s | %s\n", static_cast<int>(width[0]),
                r.Measure.c_str(), static_cast<int>(width[1]), r.Tarvosen.c_str(),
                static_cast<int>(width[2]), r.Anchor.c_str(), static_cast<int>(width[3]),
                r.Ratio.c_str(), static_cast<int>(width[4]), r.Target.c_str(), r.Verdict.c_str());
  };
  std::printf("\n== Summary ==\n");
  print(head);
  std::printf("%s\n",
              std::string(width[0] + width[1] + width[2] + width[3] + width[4] + 25, '-').c_str());
  for (const TableRow& r : Table) {
    print(r);
  }
}
