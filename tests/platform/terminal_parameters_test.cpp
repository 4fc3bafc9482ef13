// The program's own expansion of parameterised terminfo strings: a table of
// the forms that matter, then every such string of the terminal entries on
// this machine against the terminfo library's tiparm.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/terminal/terminal_parameters.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace {

std::string Expand(const char* text, std::vector<int> parameters, int capacity = 64) {
  char out[256];
  const int n =
      ExpandParameters(text, parameters.data(), static_cast<int>(parameters.size()), out, capacity);
  return n < 0 ? "<fails>" : std::string(out, static_cast<size_t>(n));
}

TEST(TerminalParameters, ExpandsTheFormsTerminalsUse) {
  const char* const setaf = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  const struct {
    const char* Text;
    std::vector<int> Parameters;
    const char* Expected;
  } cases[] = {
      {"\033[%i%p1%d;%p2%dH", {10, 37}, "\033[11;38H"},
      {"\033[%i%p1%d;%p2%dH$<5>", {0, 0}, "\033[1;1H"},
      {"\033[%p1%dD", {12}, "\033[12D"},
      {setaf, {3}, "\033[33m"},
      {setaf, {12}, "\033[94m"},
      {setaf, {200}, "\033[38;5;200m"},
      // vt52-style addresses: characters offset by a blank
      {"\033Y%p1%' '%+%c%p2%' '%+%c", {2, 5}, "\033Y\"%"},
      {"%p1%c\033[%p2%{1}%-%db", {'q', 5}, "q\033[4b"},
      {"%p1%c", {0}, "\x80"}, // no NUL inside a string
      {"%p1%02d|%p1%3d|%p1%:-3d|%p1%x|%p1%#o|%p1%.3d", {7}, "07|  7|7  |7|07|007"},
      {"%p1%p2%/%d %p1%p2%m%d %p1%{0}%/%d", {17, 5}, "3 2 0"},
      {"%p1%Pa%ga%ga%*%d", {6}, "36"},
      {"%p1%!%d%p1%~%d", {0}, "1-1"},
      // else-if chains and nested choices
      {"%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%eother%;", {2}, "two"},
      {"%?%p1%t%?%p2%tab%eaB%;%eAB%;", {1, 0}, "aB"},
      {"%?%p1%t'%{5}'%e%'%'%;", {1}, "''"},
      {"%%%p1%d", {4}, "%4"},
      {"%p1%s", {1}, "<fails>"},
      {"%p1%l%d", {1}, "<fails>"},
      {"abc%", {}, "<fails>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Expand(c.Text, c.Parameters), c.Expected) << c.Text;
  }
}

TEST(TerminalParameters, FailsRatherThanOverflow) {
  EXPECT_EQ(Expand("\033[%i%p1%d;%p2%dH", {10, 37}, 7), "<fails>");
  EXPECT_EQ(Expand("\033[%i%p1%d;%p2%dH", {10, 37}, 8), "\033[11;38H");
}

constexpr const char* Entries[] = {
    "ansi",       "cons25", "cygwin",         "Eterm",        "hurd",        "linux",
    "mach-color", "pcansi", "rxvt",           "rxvt-unicode", "screen",      "screen-256color",
    "sun",        "tmux",   "tmux-256color",  "vt52",         "vt100",       "vt220",
    "wsvt25",     "xterm",  "xterm-256color", "xterm-r6",     "xterm-vt220",
};

// Parameters as the frames pass them: rows, columns, counts, colours, characters.
const std::vector<std::vector<int>> Samples = {
    {0, 0}, {1, 1}, {9, 9}, {10, 99}, {24, 79}, {7, 15}, {16, 255}, {'q', 12}, {99, 100},
};

bool Unlike(const char* cap) {
  for (const char* p = cap; *p != 0; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      ++p;
    } else if (p[0] == '%' && (p[1] == 's' || p[1] == 'l')) {
      return true;
    } else if (p[0] == '%' && (p[1] == 'P' || p[1] == 'g') && p[2] >= 'A' && p[2] <= 'Z') {
      return true; // the library keeps its static variables from call to call
    }
  }
  return false;
}

TEST(TerminalParameters, AgreeWithTheTerminfoLibrary) {
  const int null = open("/dev/null", O_WRONLY);
  int entries = 0;
  int compared = 0;
  for (const char* name : Entries) {
    int error = 0;
    if (setupterm(name, null, &error) != OK) {
      continue;
    }
    ++entries;
    for (int i = 0; strnames[i] != nullptr; ++i) {
      const char* cap = tigetstr(strnames[i]);
      // u0 to u9 hold patterns for the terminal's answers, not strings to send
      const bool answer = strnames[i][0] == 'u' && strnames[i][1] >= '0' && strnames[i][1] <= '9';
      if (answer || cap == nullptr || cap == reinterpret_cast<const char*>(-1) ||
          std::string(cap).find('%') == std::string::npos || Unlike(cap)) {
        continue;
      }
      for (const std::vector<int>& s : Samples) {
        const std::string ours = Expand(cap, s, 200);
        const char* theirs = tiparm(cap, s[0], s[1], 0, 0, 0, 0, 0, 0, 0);
        if (theirs == nullptr) {
          continue;
        }
        // the library keeps padding; it is not sent
        std::string expected;
        for (const char* t = theirs; *t != 0; ++t) {
          if (t[0] == '$' && t[1] == '<' && std::string(t).find('>') != std::string::npos) {
            t = std::strchr(t, '>');
            continue;
          }
          expected += *t;
        }
        EXPECT_EQ(ours, expected) << name << " " << strnames[i] << " (" << s[0] << ", " << s[1]
                                  << ")";
        ++compared;
      }
    }
    del_curterm(cur_term);
  }
  close(null);
  if (entries == 0) {
    GTEST_SKIP() << "no terminal entries installed";
  }
  EXPECT_GT(compared, 1000) << "too few strings compared to mean anything";
}

// The fuzzer's seeds, what it found included, in every test build.
TEST(TerminalParameters, FuzzSeedsExpandWithinBounds) {
  int count = 0;
  const auto seeds = std::filesystem::path(SOURCE_DIR) / "tests/fuzz/seeds/terminal_parameters";
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(seed.size(), 2u) << entry.path();
    const int parameters[2] = {static_cast<unsigned char>(seed[0]) - 16,
                               static_cast<unsigned char>(seed[1])};
    char out[64];
    const int n = ExpandParameters(seed.substr(2).c_str(), parameters, 2, out, sizeof out);
    EXPECT_LE(n, static_cast<int>(sizeof out)) << entry.path();
    ++count;
  }
  EXPECT_GT(count, 0);
}

} // namespace
