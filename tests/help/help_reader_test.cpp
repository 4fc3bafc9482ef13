#include "help/help_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StringSource {
  std::string Bytes;
  size_t Position = 0;
};

int ReadStringByte(void* context) {
  auto& s = *static_cast<StringSource*>(context);
  if (s.Position >= s.Bytes.size()) {
    return -1;
  }
  return static_cast<unsigned char>(s.Bytes[s.Position++]);
}

std::string Bytes(const Text& t) {
  return std::string(TextView(t));
}

TEST(HelpReaderTest, Lines) {
  const std::string x79(79, 'x');
  const struct {
    const char* Name;
    std::string Data;
    std::vector<std::string> Lines;
  } cases[] = {
      {"nothing", "", {}},
      {"one empty line", "\r\n", {""}},
      {"cr lf", "a\r\nb", {"a", "b"}},
      {"cr alone", "a\rb\r", {"a", "b"}},
      {"lone lf stays in the line", "a\nb\r\nc\n", {"a\nb", "c\n"}},
      {"an lf only after the first cr", "a\r\r\nb", {"a", "", "b"}},
      {"lf cr is no line end pair", "a\n\rb", {"a\n", "b"}},
      {"79 characters", x79 + "\r\nz", {x79, "z"}},
      {"rest behind 79 skipped", x79 + "yyyy\r\nz", {x79, "z"}},
      {"10000 characters", std::string(10000, 'y') + "\r\nz", {std::string(79, 'y'), "z"}},
      {"a line at the bound",
       std::string(MaxHelpLineBytes, 'y') + "\r\nz",
       {std::string(79, 'y'), "z"}},
      {"past the bound the data ends",
       std::string(MaxHelpLineBytes + 1, 'y') + "\r\nz",
       {std::string(79, 'y')}},
      {"byte 26 ends line and file", "ab\032cd\r\nef", {"ab"}},
      {"byte 26 at a line start", "ab\r\n\x1a\r\ncd", {"ab"}},
      {"control bytes kept",
       std::string("\0\x07\x08\x09\x0c\x1b\xff", 7),
       {std::string("\0\x07\x08\x09\x0c\x1b\xff", 7)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StringSource source{c.Data};
    HelpReader reader;
    StartHelpReader(reader, {ReadStringByte, &source});
    std::vector<std::string> lines;
    while (!HelpReaderAtEnd(reader) && lines.size() < 10) {
      lines.push_back(Bytes(ReadHelpLine(reader)));
    }
    EXPECT_EQ(lines, c.Lines);
  }
}

// A word is everything up to the next blank, control byte or the end; it is a
// whole number when it is decimal with an optional sign or "$" and hexadecimal.
TEST(HelpReaderTest, WholeNumbers) {
  const std::string nines(10000, '9');
  const struct {
    const char* Name;
    std::string Data;
    bool IsNumber;
    int Value;
    std::string Rest; // what the next line read gives
  } cases[] = {
      {"decimal", "10 20", true, 10, " 20"},
      {"leading blanks and line ends", " \t\r\n\r\n  7\r\n", true, 7, ""},
      {"plus sign", "+12", true, 12, ""},
      {"minus one", "-1", true, 255, ""},
      {"minus 246", "-246", true, 10, ""},
      {"257", "257", true, 1, ""},
      {"11 digits", "99999999999", true, 0xFF, ""},
      {"10^15 + 10", "1000000000000010", true, 10, ""},
      {"10000 nines", nines + " 5", true, 255, " 5"},
      {"hexadecimal", "$1F", true, 31, ""},
      {"hexadecimal lower case", "$ff", true, 255, ""},
      {"hexadecimal 256 + 1", "$101", true, 1, ""},
      {"ends at a control byte", std::string("12\0003", 4), true, 12, std::string("\0003", 2)},
      {"ends at byte 26", "7\0328", true, 7, ""},
      {"nothing left", "   \r\n ", true, 0, ""},
      {"file ends first", "\r\n\0325", true, 0, ""},
      {"$ZZ", "$ZZ 1", false, 0, " 1"},
      {"lone $", "$ 1", false, 0, " 1"},
      {"lone minus", "- 1", false, 0, " 1"},
      {"12abc", "12abc 5\r\nx", false, 0, " 5"},
      {"hex letters without $", "1F", false, 0, ""},
      {"sign before $", "-$10", false, 0, ""},
      {"two signs", "--1", false, 0, ""},
      {"sign inside", "1-2", false, 0, ""},
      {"decimal point", "1.5", false, 0, ""},
      {"word", "fuenf\r\n6", false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StringSource source{c.Data};
    HelpReader reader;
    StartHelpReader(reader, {ReadStringByte, &source});
    uint8_t value = 99;
    EXPECT_EQ(ReadHelpNumber(reader, value), c.IsNumber);
    EXPECT_EQ(value, c.Value);
    EXPECT_EQ(Bytes(ReadHelpLine(reader)), c.Rest);
  }
}

TEST(HelpReaderTest, SkipLineGoesBehindTheLineEnd) {
  StringSource source{"1 2 3 4 5 6\r\nTitel\r\n"};
  HelpReader reader;
  StartHelpReader(reader, {ReadStringByte, &source});
  uint8_t value = 0;
  ASSERT_TRUE(ReadHelpNumber(reader, value));
  SkipHelpLine(reader);
  EXPECT_EQ(Bytes(ReadHelpLine(reader)), "Titel");
}

TEST(HelpReaderTest, NothingBehindByte26IsRead) {
  StringSource source{"ab\r\n\x1a" + std::string(5000, 'z')};
  HelpReader reader;
  StartHelpReader(reader, {ReadStringByte, &source});
  uint8_t value = 0;
  for (int i = 0; i < 3; ++i) {
    ReadHelpLine(reader);
    SkipHelpLine(reader);
    ReadHelpNumber(reader, value);
  }
  EXPECT_TRUE(HelpReaderAtEnd(reader));
  EXPECT_EQ(source.Position, 5u);
}

// A source without end, a device or a file that grows as it is read: every
// reading ends at a bound, well before the source's own stop.
struct EndlessSource {
  std::string Pattern;
  int64_t Taken = 0;
};

constexpr int64_t EndlessStop = 4 * int64_t{MaxHelpFileBytes};

int ReadEndlessByte(void* context) {
  auto& s = *static_cast<EndlessSource*>(context);
  if (s.Taken >= EndlessStop) {
    return -1;
  }
  return static_cast<unsigned char>(s.Pattern[static_cast<size_t>(s.Taken++ % s.Pattern.size())]);
}

TEST(HelpReaderTest, EndlessSourcesEnd) {
  enum Reading { Lines, Skips, Numbers };
  const struct {
    const char* Name;
    std::string Pattern;
    Reading How;
    int64_t MostTaken;
  } cases[] = {
      {"zeros as lines", std::string(1, '\0'), Lines, MaxHelpLineBytes + 1},
      {"zeros skipped", std::string(1, '\0'), Skips, MaxHelpLineBytes + 1},
      {"blanks before a number", " ", Numbers, MaxHelpLineBytes + 1},
      {"one endless number", "7", Numbers, MaxHelpLineBytes + 1},
      {"lf alone", "\n", Lines, MaxHelpLineBytes + 1},
      {"short lines", "ab\r\n", Lines, MaxHelpFileBytes},
      {"empty lines skipped", "\r\n", Skips, MaxHelpFileBytes},
      {"numbers on lines", "12 $7F -3\r\n", Numbers, MaxHelpFileBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EndlessSource source{c.Pattern};
    HelpReader reader;
    StartHelpReader(reader, {ReadEndlessByte, &source});
    uint8_t value = 0;
    while (!HelpReaderAtEnd(reader) && source.Taken < EndlessStop) {
      if (c.How == Lines) {
        ReadHelpLine(reader);
      } else if (c.How == Skips) {
        SkipHelpLine(reader);
      } else {
        ReadHelpNumber(reader, value);
      }
    }
    EXPECT_TRUE(HelpReaderAtEnd(reader));
    EXPECT_EQ(source.Taken, c.MostTaken);
  }
}

} // namespace
