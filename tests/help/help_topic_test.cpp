#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "help/help_reader.h"
#include "help_test_support.h"

namespace {

enum class Setup { Present, Missing, DeletedAfterStart, ReadOnly };

struct TopicCase {
  const char* Name;
  std::string File;
  std::vector<int> Messages;
  bool Shown;
  // Checked with the frame, "Titel", "Fuss" and exactly these inner rows,
  // unless Left is 0.
  WindowRect Window;
  std::vector<std::string> Rows;
  std::string Topic = "Thema";
  Setup Before = Setup::Present;
  std::function<void()> AlsoWhileShown = nullptr;
};

constexpr WindowRect Usual = {10, 5, 40, 12};
const std::string UsualCorners = "10 5 40 12";

// Each test its own file names, since CTest may run the tests side by side.
void RunCases(const std::string& prefix, const std::vector<TopicCase>& cases) {
  int number = 0;
  for (const TopicCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = WriteHelpFile(prefix + std::to_string(++number) + ".Hlp", c.File);
    if (c.Before == Setup::Missing) {
      std::remove(path.c_str());
    }
    if (c.Before == Setup::ReadOnly) {
      chmod(path.c_str(), 0444);
    }
    PrepareScreen();
    HelpFileName = path;
    HelpFileAssigned = false;
    HelpInit();
    if (c.Before == Setup::DeletedAfterStart) {
      std::remove(path.c_str());
    }
    const bool shown = RunHelpRequest(MakeText(c.Topic), c.Messages.size(), [&] {
      if (c.Window.Left != 0) {
        ExpectHelpWindow(c.Window, "Titel", "Fuss", c.Rows);
      }
      if (c.AlsoWhileShown) {
        c.AlsoWhileShown();
      }
    });
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(SeenMessages, c.Messages);
    chmod(path.c_str(), 0644);
  }
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
  return s;
}

TEST(HelpTopicTest, ReadingTheHelpFile) {
  const std::string plain =
      CrLf({"Kommentar", "#Anderes", ""}) + Block("Thema", UsualCorners, {"Zeile 1", "Zeile 2"});
  const std::string swallowing =
      Block("Thema", UsualCorners, {"a"}, false) + Block("Anderes", "1 1 30 5", {"b"});
  const std::string n78(78, 'n');
  // clang-format off
  const std::vector<TopicCase> cases = {
      {"block among comments", plain,
       {}, true, Usual, {"Zeile 1", "Zeile 2"}},
      {"lf line ends make one line", Replaced(plain, "\r\n", "\n"),
       {3}, false, {}, {}},
      {"cr alone ends a line", Replaced(plain, "\r\n", "\r"),
       {}, true, Usual, {"Zeile 1", "Zeile 2"}},
      {"trailing blank in the topic line", Block("Thema ", UsualCorners, {"x"}),
       {3}, false, {}, {}},
      {"other letter case", Block("thema", UsualCorners, {"x"}),
       {3}, false, {}, {}},
      {"the first of two blocks",
       Block("Thema", UsualCorners, {"erster"}) + Block("Thema", "1 1 30 5", {"zweiter"}),
       {}, true, Usual, {"erster"}},
      {"22 text lines", Block("Thema", "5 1 60 24", NumberedLines(22)),
       {}, true, {5, 1, 60, 24}, NumberedLines(22)},
      {"23 text lines", Block("Thema", "5 1 60 24", NumberedLines(23)),
       {3}, false, {}, {}},
      {"after 23 lines no later block",
       Block("Thema", "5 1 60 24", NumberedLines(23)) + Block("Thema", UsualCorners, {"x"}),
       {3}, false, {}, {}},
      {"no #end swallows the next topic", swallowing,
       {}, true, Usual, {"a", "#Anderes", "1 1 30 5", "Titel", "Fuss", "b"}},
      {"the swallowed topic itself", swallowing,
       {}, true, {1, 1, 30, 5}, {"b"}, "Anderes"},
      {"corners one per line",
       CrLf({"#Thema", "10", "5", "40", "12", "Titel", "Fuss", "x", "#end"}),
       {}, true, Usual, {"x"}},
      {"corners over blank lines and tabs",
       CrLf({"#Thema", "  10", "", "5\t 40", " 12", "Titel", "Fuss", "x", "#end"}),
       {}, true, Usual, {"x"}},
      {"a fifth number ignored", Block("Thema", "10 5 40 12 99 Rest", {"x"}),
       {}, true, Usual, {"x"}},
      {"a corner as a word", Block("Thema", "10 fuenf 40 12", {"x"}),
       {2, 3}, false, {}, {}},
      {"a corner as a word, then a good block",
       Block("Thema", "10 fuenf 40 12", {"x"}) + Block("Thema", "1 1 30 5", {"y"}),
       {2}, true, {1, 1, 30, 5}, {"y"}},
      {"reading goes on behind the broken corner",
       CrLf({"#Thema", "10 fuenf", "#Thema", "1 1 30 5", "Titel", "Fuss", "y", "#end"}),
       {2}, true, {1, 1, 30, 5}, {"y"}},
      {"257 taken as 1", Block("Thema", "257 5 40 12", {"x"}),
       {}, true, {1, 5, 40, 12}, {"x"}},
      {"signs and hexadecimal modulo 256", Block("Thema", "-246 261 $128 -244", {"x"}),
       {}, true, Usual, {"x"}},
      {"hexadecimal corners", Block("Thema", "$A $05 $28 $c", {"x"}),
       {}, true, Usual, {"x"}},
      {"byte 26 hides later topics", "Kommentar\x1a\r\n" + Block("Thema", UsualCorners, {"x"}),
       {3}, false, {}, {}},
      {"byte 26 inside the block", Block("Thema", UsualCorners, {"Zeile 1", "Zei\x1ale 2"}),
       {3}, false, {}, {}},
      {"corners cut off by the end", "#Thema\r\n10 5",
       {3}, false, {}, {}},
      {"a name of 78 characters", Block(n78, UsualCorners, {"x"}),
       {}, true, Usual, {"x"}, n78},
      {"a name of 79 characters is never found", Block(n78, UsualCorners, {"x"}),
       {3}, false, {}, {}, n78 + "n"},
      {"file missing at start-up", plain,
       {1}, false, {}, {}, "Thema", Setup::Missing},
      {"file deleted after start-up", plain,
       {1}, false, {}, {}, "Thema", Setup::DeletedAfterStart},
      {"read-only file", plain,
       {}, true, Usual, {"Zeile 1", "Zeile 2"}, "Thema", Setup::ReadOnly},
  };
  // clang-format on

  RunCases("reading_case_", cases);
}

// Whatever the file holds: no crash, no hang, no read beyond the data, and the
// screen given back.
TEST(HelpTopicTest, BadInput) {
  std::string binary;
  for (int i = 0; i < 8192; ++i) {
    const auto b = static_cast<char>((i * 37 + i / 256 * 11) % 256);
    binary += b == '\x1a' ? 'z' : b;
  }
  const std::string tenThousand(10000, 'x');
  // 10^9999 + 10: a 1, 9997 zeros and 10.
  std::string longCorner(9998, '0');
  longCorner[0] = '1';
  longCorner += "10 5 40 12";
  const std::string controls("\x01\x07\x08\x09\x0a\x0c\x1b\x00\x7f\xff", 10);
  // clang-format off
  const std::vector<TopicCase> cases = {
      {"empty file", "",
       {3}, false, {}, {}},
      {"binary file", binary,
       {3}, false, {}, {}},
      {"binary file with byte 26", binary + "\x1a" + binary,
       {3}, false, {}, {}},
      {"a block behind binary bytes", binary + "\r\n" + Block("Thema", UsualCorners, {"x"}),
       {}, true, Usual, {"x"}},
      {"a line of 10000 characters before the topic",
       tenThousand + "\r\n" + Block("Thema", UsualCorners, {"x"}),
       {}, true, Usual, {"x"}},
      {"a text line of 10000 characters shown as 79", Block("Thema", "1 1 79 6", {tenThousand}),
       {}, true, {1, 1, 79, 6}, {std::string(77, 'x'), "xx"}},
      {"corner $ZZ", Block("Thema", "10 $ZZ 40 12", {"x"}),
       {2, 3}, false, {}, {}},
      {"corner $", Block("Thema", "10 5 $ 12", {"x"}),
       {2, 3}, false, {}, {}},
      {"corner -", Block("Thema", "10 5 40 -", {"x"}),
       {2, 3}, false, {}, {}},
      {"corner 12abc", Block("Thema", "10 12abc 40 12", {"x"}),
       {2, 3}, false, {}, {}},
      {"corner of 10000 digits", Block("Thema", longCorner, {"x"}),
       {}, true, Usual, {"x"}},
      {"corner 99999999999 passed on as 255", Block("Thema", "99999999999 5 40 12", {"x"}),
       {}, true, {}, {}, "Thema", Setup::Present,
       [] { EXPECT_EQ(WindowTable[HelpWindowNumber].Left, 255); }},
      {"corners 0 0 0 0", Block("Thema", "0 0 0 0", NumberedLines(3)),
       {}, true, {}, {}, "Thema", Setup::Present, [] {
         // No window can be set: the help clears and writes on the whole screen.
         EXPECT_EQ(CellChar(1, 25), ' ');
         EXPECT_EQ(CellAttribute(1, 25), 0x1F);
         EXPECT_EQ(CurrentWindow.Left, 1);
         EXPECT_EQ(CurrentWindow.Top, 1);
         EXPECT_EQ(CurrentWindow.Right, 80);
         EXPECT_EQ(CurrentWindow.Bottom, 25);
         EXPECT_EQ(CellBytes(1, 3, 7), "Zeile 3");
       }},
      {"corners beyond the screen", Block("Thema", "90 30 100 40", NumberedLines(20)),
       {}, true, {}, {}},
      {"a missing #end", Block("Thema", UsualCorners, {"x", "y"}, false),
       {3}, false, {}, {}},
      {"control bytes written as cells", Block("Thema", UsualCorners, {controls}),
       {}, true, Usual, {controls}},
      {"more lines than the window holds", Block("Thema", "10 5 40 9", NumberedLines(5)),
       {}, true, {}, {}, "Thema", Setup::Present, [] {
         // Three inner rows: row 4 lies outside, so the console writes on
         // from where the cursor stood.
         EXPECT_EQ(CellBytes(11, 6, 7), "Zeile 1");
         EXPECT_EQ(CellBytes(11, 8, 22), "Zeile 3Zeile 4Zeile 5 ");
       }},
  };
  // clang-format on

  RunCases("bad_input_case_", cases);
}

TEST(HelpTopicTest, MessagesOfTheHelp) {
  for (uint8_t kind = 0; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    PrepareScreen();
    const bool known = kind >= 1 && kind <= 3;
    SeenMessages.clear();
    HeadlessSetKeys(known ? "q\x1b" : "");
    HeadlessOnKeyRead = NoteMessage;
    HelpMessage(kind);
    HeadlessOnKeyRead = nullptr;
    // The box waits for ESC alone.
    const std::vector<int> expected = known ? std::vector<int>{kind, kind} : std::vector<int>{};
    EXPECT_EQ(SeenMessages, expected);
    EXPECT_EQ(HeadlessKeysLeft(), 0u);
  }
}

using MakeFile = std::function<void(const std::string& path)>;

MakeFile Bytes(const std::string& bytes) {
  return [bytes](const std::string& p) { std::ofstream(p, std::ios::binary) << bytes; };
}

// The bytes, then zeros up to size, without taking room on the disk.
MakeFile Sparse(const std::string& bytes, int64_t size) {
  return [bytes, size](const std::string& p) {
    std::ofstream(p, std::ios::binary) << bytes;
    EXPECT_EQ(truncate(p.c_str(), size), 0);
  };
}

MakeFile LinkTo(const std::string& target) {
  return [target](const std::string& p) { EXPECT_EQ(symlink(target.c_str(), p.c_str()), 0); };
}

void MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// Comment lines in front of tail, to exactly size bytes in all.
std::string PaddedTo(size_t size, const std::string& tail) {
  std::string s;
  while (s.size() + tail.size() + 82 <= size) {
    s += std::string(78, 'k') + "\r\n";
  }
  s += std::string(size - tail.size() - s.size() - 2, 'k') + "\r\n";
  return s + tail;
}

// Whatever stands under the help file's name, at start-up or put there after
// it, a request answers at once, and start-up and request agree on it.
TEST(HelpTopicTest, WhatIsNoHelpFile) {
  const std::string block = Block("Thema", UsualCorners, {"x"});
  const std::string x = std::string(MaxHelpLineBytes, 'x');
  const struct {
    const char* Name;
    MakeFile Make;
    bool Opens;
    std::vector<int> Messages; // none: the topic is shown
  } cases[] = {
      {"a plain file", Bytes(block), true, {}},
      {"a link to a plain file", LinkTo(WriteHelpFile("kind_link_target.Hlp", block)), true, {}},
      {"nothing", [](const std::string&) {}, false, {1}},
      {"a FIFO", [](const std::string& p) { EXPECT_EQ(mkfifo(p.c_str(), 0644), 0); }, false, {1}},
      {"a folder", [](const std::string& p) { EXPECT_EQ(mkdir(p.c_str(), 0755), 0); }, false, {1}},
      {"a socket", MakeSocket, false, {1}},
      {"a link to /dev/zero", LinkTo("/dev/zero"), false, {1}},
      {"a link to /dev/null", LinkTo("/dev/null"), false, {1}},
      {"a link to /dev/tty", LinkTo("/dev/tty"), false, {1}},
      {"a sparse file of 1 TiB", Sparse("", int64_t{1} << 40), false, {1}},
      {"the topic first in a file one byte over the bound",
       Sparse(block, MaxHelpFileBytes + 1),
       false,
       {1}},
      {"the topic last in a file of the bound's size",
       Bytes(PaddedTo(MaxHelpFileBytes, block)),
       true,
       {}},
      {"a line at the bound before the topic", Bytes(x + "\r\n" + block), true, {}},
      {"a line one byte over the bound before the topic", Bytes(x + "x\r\n" + block), true, {3}},
  };
  int number = 0;
  for (const auto& c : cases) {
    ++number;
    for (const bool atStart : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (atStart ? " at start-up" : " put there after it"));
      const std::string path = ::testing::TempDir() + "kind_" + std::to_string(number) + ".Hlp";
      std::filesystem::remove_all(path);
      if (atStart) {
        c.Make(path);
      } else {
        Bytes(block)(path);
      }
      PrepareScreen();
      HelpFileName = path;
      HelpFileAssigned = false;
      HelpInit();
      if (atStart) {
        EXPECT_EQ(HelpFileAssigned, c.Opens);
      } else {
        ASSERT_TRUE(HelpFileAssigned);
        std::filesystem::remove_all(path);
        c.Make(path);
      }
      const bool shown = RunHelpRequest(MakeText("Thema"), c.Messages.size(), [] {});
      EXPECT_EQ(shown, c.Messages.empty());
      EXPECT_EQ(SeenMessages, c.Messages);
      std::filesystem::remove_all(path);
    }
  }
}

} // namespace
