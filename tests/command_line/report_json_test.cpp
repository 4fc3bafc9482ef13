// The JSON objects of numbers that share their codes, or all but one member:
// what the writer makes once for a code or a reading must not carry one
// number's members into another's line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core_interface/tarvosen_core.h"
#include "numbering/vehicle_series.h"
#include "support/locales.h"
#include "support/program_run.h"

namespace {

struct SharedCase {
  const char* Name;
  std::string Input;
  bool InTable = true; // a table's cell can hold it as it is
};

const SharedCase SharedCases[] = {
    {"a wagon's row of digits 5-8", "31 80 5377 614-8"},
    {"the same with its letter code", "Eanos 31 80 5377 614-8"},
    {"the same with a marking", "31 80 5377 614-8 D-DB"},
    {"the same with an exchange mark alone", "31 RIV 80 5377 614-8"},
    {"the same with exchange marks", "31 RIV 80 D-DB 5377 614-8"},
    {"the same, wrong, with corrections", "31 80 5377 614-9"},
    {"the same, completed", "31 80 5377 614-x"},
    {"the same with a quote in its text", "31 80 5377 614-8 \"x\"", false},
    {"its category without a row", "31 80 5378 614-7"},
    {"an unassigned country, warned", "31 08 6651 123-4"},
    {"a country's unclear source, noted", "33 68 4557 232-8"},
    {"a coach's digits 5-6 and its sixth", "50 85 21-35 073-8"},
    {"the neighbouring pair, another layout", "50 85 22-35 073-7"},
    {"the fifth digit alone", "50 85 20-35 073-9"},
    {"a coach's pair of its own", "61 80 88-95 003-4"},
    {"a class of another type, warned", "94 80 0253 011-1"},
    {"a class of its type, with a DB number", "94 80 0423 011-6"},
    {"the same, kept by another", "94 80 0423 011-6 D-SLG"},
    {"a number by the DB's scheme alone", "92 80 1214 017-6 D-SLG"},
    {"a DB number with its EVN", "103113-7"},
    {"open, with candidates", "x03113"},
    {"completed, with traction", "x03113-7"},
    {"invalid", "12345"},
};

std::vector<std::string> LinesOf(const std::string& out) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(out.substr(start, end - start));
  }
  return lines;
}

// A table's object from its cell on: its row's number depends on the rows before.
std::string WithoutRow(const std::string& line) {
  const size_t cell = line.find("\"cell\":");
  return line.rfind("{\"row\":", 0) == 0 && cell != std::string::npos ? line.substr(cell) : line;
}

// Every line as the number gives it alone, whatever came before it in the same
// run, forwards and backwards, in every locale, mode and form.
TEST(ReportJson, TheSameAfterAnyOther) {
  const std::vector<std::vector<std::string>> modes = {{"--json", "-"},
                                                       {"--json", "--erklaeren", "-"},
                                                       {"--spalte", "1", "--json"},
                                                       {"--spalte", "1", "--json", "--erklaeren"}};
  for (const TestLocale& locale : TestLocales) {
    for (const std::vector<std::string>& mode : modes) {
      SCOPED_TRACE(std::string(locale.Setting) + " " + mode[0] + " " + mode.back());
      const bool table = mode[0] == "--spalte";
      std::vector<const SharedCase*> cases;
      std::vector<std::string> alone;
      std::string all;
      for (const SharedCase& c : SharedCases) {
        if (table && !c.InTable) {
          continue;
        }
        const std::vector<std::string> lines =
            LinesOf(RunProgram(mode, c.Input + "\n", {locale.Setting}).Out);
        ASSERT_EQ(lines.size(), 1u) << c.Name;
        cases.push_back(&c);
        alone.push_back(WithoutRow(lines[0]));
        all += c.Input + "\n";
      }
      std::string reversed;
      for (size_t i = cases.size(); i-- > 0;) {
        reversed += cases[i]->Input + "\n";
      }
      const std::vector<std::string> forwards =
          LinesOf(RunProgram(mode, all, {locale.Setting}).Out);
      const std::vector<std::string> backwards =
          LinesOf(RunProgram(mode, reversed, {locale.Setting}).Out);
      ASSERT_EQ(forwards.size(), cases.size());
      ASSERT_EQ(backwards.size(), cases.size());
      for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(WithoutRow(forwards[i]), alone[i]) << cases[i]->Name;
        EXPECT_EQ(WithoutRow(backwards[cases.size() - 1 - i]), alone[i]) << cases[i]->Name;
      }
    }
  }
}

std::string PageJson(const std::string& input) {
  std::string page(1 << 16, '\0');
  page.resize(tarvosen_number_json(input.data(), input.size(), page.data(), page.size()));
  return page;
}

// Each line of one run of them all is what the page writes for its number, by
// a writer of its own that makes nothing once.
void ExpectWhatThePageWrites(const std::vector<std::string>& inputs) {
  std::string all;
  for (const std::string& input : inputs) {
    all += input + "\n";
  }
  for (const TestLocale& locale : TestLocales) {
    SCOPED_TRACE(locale.Setting);
    const std::vector<std::string> lines =
        LinesOf(RunProgram({"--json", "--erklaeren", "-"}, all, {locale.Setting}).Out);
    ASSERT_EQ(lines.size(), inputs.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], PageJson(inputs[i])) << inputs[i];
    }
  }
}

TEST(ReportJson, WhatThePageWrites) {
  std::vector<std::string> inputs;
  for (int times = 0; times < 2; ++times) {
    for (const SharedCase& c : SharedCases) {
      inputs.push_back(c.Input);
    }
  }
  ExpectWhatThePageWrites(inputs);
}

// Every reading of digits 5-8 there is, forwards and backwards, so that each
// object the writer made is used again: each coach's digits 5-6, each wagon's
// fifth digit and each row.
TEST(ReportJson, EveryReadingOfDigitsFiveToEight) {
  std::vector<std::string> inputs;
  char number[32];
  for (int pair = 0; pair < 100; ++pair) {
    std::snprintf(number, sizeof number, "50 80 %02d-35 073", pair);
    inputs.push_back(number);
  }
  for (int fifth = 0; fifth < 10; ++fifth) {
    std::snprintf(number, sizeof number, "31 80 %d000 614", fifth);
    inputs.push_back(number);
  }
  for (const FreightSeries& row : AllFreightSeries()) {
    std::snprintf(number, sizeof number, "31 80 %04d 614", row.Code);
    inputs.push_back(number);
  }
  const size_t count = inputs.size();
  for (size_t i = count; i-- > 0;) {
    inputs.push_back(inputs[i]);
  }
  ExpectWhatThePageWrites(inputs);
}

} // namespace
