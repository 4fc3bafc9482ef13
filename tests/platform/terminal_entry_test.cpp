// The program's own reading of terminfo entries: every entry on this machine
// against the terminfo library, the places it is looked for, and bytes that
// are no entry.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/terminal/terminal_entry.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

bool Parse(const std::string& bytes, TerminalEntry& entry) {
  return ParseTerminalEntry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), entry);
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

TEST(TerminalEntry, EveryEntryHereReadsAsTheLibraryReadsIt) {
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
      int error = 0;
      if (FileOf(name) != file.path().string() || setupterm(name.c_str(), null, &error) != OK) {
        continue; // a name found first elsewhere
      }
      TerminalEntry entry;
      ASSERT_TRUE(Parse(ReadAll(file.path()), entry)) << name;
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
      // the library makes up a size of 80x24 where the entry has none
      for (int i = 0; i < static_cast<int>(EntryNumber::Count); ++i) {
        const int theirs = tigetnum(numbers[i]);
        const int ours = EntryValue(entry, static_cast<EntryNumber>(i));
        const bool size = static_cast<EntryNumber>(i) != EntryNumber::Colours;
        EXPECT_TRUE(ours == (theirs < 0 ? -1 : theirs) || (ours == -1 && size))
            << name << " " << numbers[i] << ": " << ours << " instead of " << theirs;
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

class EntryPlaces : public ::testing::Test {
protected:
  void SetUp() override {
    xterm = FileOf("xterm");
    if (xterm.empty()) {
      GTEST_SKIP() << "no xterm entry installed";
    }
    char dir[] = "/tmp/tarvosen-entry-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    Dir = dir;
    for (const char* name : {"TERMINFO", "TERMINFO_DIRS", "HOME"}) {
      const char* value = std::getenv(name);
      Saved.push_back({name, value != nullptr ? value : "", value != nullptr});
    }
  }
  void TearDown() override {
    for (const auto& s : Saved) {
      s.Set ? setenv(s.Name.c_str(), s.Value.c_str(), 1) : unsetenv(s.Name.c_str());
    }
    if (!Dir.empty()) {
      std::filesystem::remove_all(Dir);
    }
  }

  // An entry named "tarvosen-test" (xterm's bytes) under dir/sub.
  void Place(const std::string& dir, const std::string& sub) {
    std::filesystem::create_directories(Dir + "/" + dir + "/" + sub);
    std::ofstream(Dir + "/" + dir + "/" + sub + "/tarvosen-test", std::ios::binary)
        << ReadAll(xterm);
  }

  struct Variable {
    std::string Name, Value;
    bool Set;
  };
  std::vector<Variable> Saved;
  std::string Dir, xterm;
};

TEST_F(EntryPlaces, AreLookedForWhereTheLibraryLooks) {
  TerminalEntry entry;
  unsetenv("TERMINFO");
  unsetenv("TERMINFO_DIRS");
  setenv("HOME", Dir.c_str(), 1);
  EXPECT_FALSE(ReadTerminalEntry("tarvosen-test", entry));
  EXPECT_TRUE(ReadTerminalEntry("xterm", entry)) << "the system's places";
  Place(".terminfo", "t");
  EXPECT_TRUE(ReadTerminalEntry("tarvosen-test", entry)) << "~/.terminfo";
  std::filesystem::remove_all(Dir + "/.terminfo");
  Place("own", "74"); // the first letter's code, as on file systems without case
  setenv("TERMINFO", (Dir + "/own").c_str(), 1);
  EXPECT_TRUE(ReadTerminalEntry("tarvosen-test", entry)) << "$TERMINFO";
  unsetenv("TERMINFO");
  Place("listed", "t");
  setenv("TERMINFO_DIRS", (Dir + "/nowhere::" + Dir + "/listed").c_str(), 1);
  EXPECT_TRUE(ReadTerminalEntry("tarvosen-test", entry)) << "$TERMINFO_DIRS";
  EXPECT_TRUE(ReadTerminalEntry("xterm", entry)) << "an empty part: the system's places";
  EXPECT_FALSE(ReadTerminalEntry("../t/tarvosen-test", entry)) << "a path is no name";
  EXPECT_FALSE(ReadTerminalEntry("", entry));
  EXPECT_FALSE(ReadTerminalEntry(nullptr, entry));
}

TEST(TerminalEntry, BytesThatAreNoEntryAreRefused) {
  std::string xterm = FileOf("xterm");
  if (xterm.empty()) {
    GTEST_SKIP() << "no xterm entry installed";
  }
  const std::string good = ReadAll(xterm);
  TerminalEntry entry;
  ASSERT_TRUE(Parse(good, entry));
  auto Short = [&good](size_t at) {
    return static_cast<unsigned char>(good[at]) | (static_cast<unsigned char>(good[at + 1]) << 8);
  };
  const size_t numberSize = Short(0) == 01036 ? 4 : 2;
  size_t numbersAt = 12 + Short(2) + Short(4);
  numbersAt += numbersAt % 2;
  const size_t stringsAt = numbersAt + Short(6) * numberSize;
  const size_t tableAt = stringsAt + Short(8) * 2;
  const size_t tableEnd = tableAt + Short(10);
  // from the cursor address on, no string ends inside the table
  std::string unterminated = good;
  const size_t address =
      tableAt + Short(stringsAt + EntryPlace.Strings[static_cast<int>(EntryString::Address)] * 2);
  for (size_t i = address; i < tableEnd; ++i) {
    unterminated[i] = 'x';
  }
  std::string oversized = good;
  oversized[10] = '\xff';
  oversized[11] = '\x7f';
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"empty", ""},
      {"a header only", good.substr(0, 12)},
      {"cut off in the strings", good.substr(0, stringsAt + 4)},
      {"another magic", std::string("\x1b\x01", 2) + good.substr(2)},
      {"a text file", "xterm|xterm terminal emulator,\n\tam, cols#80,\n"},
      {"the table larger than the file", oversized},
      {"a string not ended", unterminated},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Parse(c.Bytes, entry)) << c.Name;
  }
}

// The fuzzer's seeds, hand-made entries of both formats, read as they were made.
TEST(TerminalEntry, FuzzSeedsReadAsMade) {
  int count = 0;
  const auto seeds = std::filesystem::path(SOURCE_DIR) / "tests/fuzz/seeds/terminal_entry";
  for (const auto& file : std::filesystem::directory_iterator(seeds)) {
    TerminalEntry entry;
    if (!Parse(ReadAll(file.path()), entry)) {
      continue; // what the fuzzer found to refuse
    }
    EXPECT_STREQ(EntryText(entry, EntryString::Address), "\033[%i%p1%d;%p2%dH") << file.path();
    EXPECT_EQ(EntryValue(entry, EntryNumber::Lines), 25) << file.path();
    EXPECT_TRUE(EntryHas(entry, EntryFlag::BackgroundErase)) << file.path();
    EXPECT_EQ(EntryText(entry, EntryString::Clear), nullptr) << file.path();
    ++count;
  }
  EXPECT_GE(count, 2);
}

} // namespace
