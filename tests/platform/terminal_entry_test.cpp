// The terminal's entry as the backend keeps it: the places of the capabilities
// it asks for, what it copies of every entry here, where entries are looked for.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/terminal/terminal_entry.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace {

// The entry's file where the terminfo library finds it on this machine.
std::string FileOf(const std::string& name) {
  for (const char* place : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    const std::string path = std::string(place) + "/" + name[0] + "/" + name;
    if (access(path.c_str(), R_OK) == 0) {
      return path;
    }
  }
  return "";
}

// The terminfo library's names for the capabilities, by their places.
std::string NameOf(NCURSES_CONST char* const* names, int place) {
  for (int i = 0; names[i] != nullptr; ++i) {
    if (i == place) {
      return names[i];
    }
  }
  return "";
}

TEST(TerminalEntry, EveryEntryHereIsKeptAsTheLibraryReadsIt) {
  // what the backend asks for, by the library's names
  const char* const strings[] = {
      "bel",   "cr",    "clear", "el",    "hpa",   "cup",  "cud1",  "home", "civis", "cub1",
      "cnorm", "cuf1",  "cuu1",  "smacs", "blink", "bold", "smcup", "rev",  "ech",   "rmacs",
      "sgr0",  "rmcup", "flash", "ich1",  "cud",   "ich",  "cub",   "cuf",  "cuu",   "rep",
      "vpa",   "acsc",  "smam",  "rmam",  "enacs", "op",   "setf",  "setb", "setaf", "setab"};
  const char* const flags[] = {"am", "xenl", "msgr", "bce"};
  const char* const numbers[] = {"cols", "lines", "colors"};
  static_assert(sizeof strings / sizeof *strings == static_cast<size_t>(EntryString::Count));
  for (int i = 0; i < static_cast<int>(EntryString::Count); ++i) {
    EXPECT_EQ(NameOf(strnames, EntryPlace.Strings[i]), strings[i]) << i;
  }
  for (int i = 0; i < static_cast<int>(EntryFlag::Count); ++i) {
    EXPECT_EQ(NameOf(boolnames, EntryPlace.Flags[i]), flags[i]) << i;
  }
  for (int i = 0; i < static_cast<int>(EntryNumber::Count); ++i) {
    EXPECT_EQ(NameOf(numnames, EntryPlace.Numbers[i]), numbers[i]) << i;
  }

  int entries = 0;
  const int null = open("/dev/null", O_WRONLY);
  for (const char* place : {"/lib/terminfo", "/usr/share/terminfo"}) {
    if (!std::filesystem::is_directory(place)) {
      continue;
    }
    for (const auto& file : std::filesystem::recursive_directory_iterator(place)) {
      if (!file.is_regular_file()) {
        continue;
      }
      const std::string name = file.path().filename();
      TerminalEntry entry;
      int error = 0;
      if (FileOf(name) != file.path().string() || !ReadTerminalEntry(name.c_str(), entry) ||
          setupterm(name.c_str(), null, &error) != OK) {
        continue; // a name found first elsewhere
      }
      for (int i = 0; i < static_cast<int>(EntryString::Count); ++i) {
        const char* theirs = tigetstr(strings[i]);
        const char* ours = EntryText(entry, static_cast<EntryString>(i));
        if (theirs == nullptr || theirs == reinterpret_cast<const char*>(-1)) {
          EXPECT_EQ(ours, nullptr) << name << " " << strings[i];
        } else {
          EXPECT_STREQ(ours, theirs) << name << " " << strings[i];
        }
      }
      for (int i = 0; i < static_cast<int>(EntryFlag::Count); ++i) {
        EXPECT_EQ(EntryHas(entry, static_cast<EntryFlag>(i)), tigetflag(flags[i]) > 0)
            << name << " " << flags[i];
      }
      for (int i = 0; i < static_cast<int>(EntryNumber::Count); ++i) {
        const int theirs = tigetnum(numbers[i]);
        EXPECT_EQ(EntryValue(entry, static_cast<EntryNumber>(i)), theirs < 0 ? -1 : theirs)
            << name << " " << numbers[i];
      }
      del_curterm(cur_term);
      ++entries;
    }
  }
  close(null);
  if (entries == 0) {
    GTEST_SKIP() << "no terminal entries installed";
  }
  RecordProperty("entries", entries);
  EXPECT_GT(entries, 1) << "the xterm entries at least";
}

// Where the library looks is its own affair (and, for root, it leaves some
// variables alone); a name that is a path is refused before it looks at all.
TEST(TerminalEntry, OnlyNamesAreLookedFor) {
  TerminalEntry entry;
  if (FileOf("xterm").empty()) {
    GTEST_SKIP() << "no xterm entry installed";
  }
  EXPECT_TRUE(ReadTerminalEntry("xterm", entry));
  EXPECT_STREQ(EntryText(entry, EntryString::Address), "\033[%i%p1%d;%p2%dH");
  EXPECT_FALSE(ReadTerminalEntry("no-such-terminal", entry));
  EXPECT_FALSE(ReadTerminalEntry("../terminfo/x/xterm", entry)) << "a path is no name";
  EXPECT_FALSE(ReadTerminalEntry("/usr/share/terminfo/x/xterm", entry));
  EXPECT_FALSE(ReadTerminalEntry(std::string(300, 'x').c_str(), entry));
  EXPECT_FALSE(ReadTerminalEntry("", entry));
  EXPECT_FALSE(ReadTerminalEntry(nullptr, entry));
}

} // namespace
