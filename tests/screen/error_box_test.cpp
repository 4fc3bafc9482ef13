#include <string>

#include "fields/key_codes.h"
#include "platform/cp437.h"
#include "screen/error_box.h"
#include "screen_test_support.h"

namespace {

using ErrorBoxTest = ScreenTest;

const std::string Esc = "\x1b";

std::string Repeat(const std::string& glyph, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s += glyph;
  }
  return s;
}

// Slice of a snapshot row by columns (all glyphs here are one cell each).
std::string Cells(const std::string& row, int column, int count) {
  std::string out;
  int c = 1;
  for (size_t i = 0; i < row.size(); ++c) {
    size_t n = 1;
    while (i + n < row.size() && (static_cast<unsigned char>(row[i + n]) & 0xC0) == 0x80) {
      ++n;
    }
    if (c >= column && c < column + count) {
      out += row.substr(i, n);
    }
    i += n;
  }
  return out;
}

std::string Utf8(const Text& t) {
  std::string s;
  char utf8[5];
  for (int i = 0; i < t.Length; ++i) {
    s.append(utf8, static_cast<size_t>(EncodeUtf8(Cp437Glyph[t.Chars[i]], utf8)));
  }
  return s;
}

int AttributeAt(const std::string& attributes, int column, int row) {
  return std::stoi(SnapshotRow(attributes, row).substr(static_cast<size_t>(column - 1) * 2, 2),
                   nullptr, 16);
}

TEST_F(ErrorBoxTest, BoxGeometryFollowsTheMessageLength) {
  const struct {
    const char* Name;
    Text Message;
    int Left, Right, MessageColumn;
    bool Footer;
  } cases[] = {
      {"error 20", ErrorText(20), 22, 58, 24, true},
      {"error 31", ErrorText(31), 4, 76, 6, true},
      {"5 characters", MakeText("abcde"), 32, 48, 37, false},
      {"11 characters", MakeText("abcdefghijk"), 32, 48, 34, false},
      {"12 characters", MakeText("abcdefghijkl"), 32, 48, 34, false},
      {"16 characters", MakeText("abcdefghijklmnop"), 30, 50, 32, false},
      {"17 characters", MakeText("abcdefghijklmnopq"), 29, 51, 31, true},
      {"74 characters", MakeText(std::string(74, 'm')), 1, 79, 3, true},
  };
  for (const auto& c : cases) {
    SetUp();
    FillScreenWith('.');
    HeadlessSetKeys(Esc);
    ErrorBox(c.Message);
    ASSERT_EQ(Snapshots.size(), 1u) << c.Name;
    const Snapshot& s = Snapshots[0];
    const std::string top = SnapshotRow(s.Screen, 23);
    const std::string middle = SnapshotRow(s.Screen, 24);
    const std::string bottom = SnapshotRow(s.Screen, 25);
    const int inner = c.Right - c.Left - 1;
    EXPECT_EQ(Cells(top, c.Left, 1) + Cells(top, c.Right, 1), "┌┐") << c.Name;
    EXPECT_EQ(Cells(top, 34, 12), ">> Fehler <<") << c.Name;
    EXPECT_EQ(Cells(middle, c.Left, 1) + Cells(middle, c.Right, 1), "││") << c.Name;
    EXPECT_EQ(Cells(middle, c.MessageColumn, c.Message.Length), Utf8(c.Message)) << c.Name;
    EXPECT_EQ(Cells(middle, c.Left + 1, 1), " ") << c.Name;
    EXPECT_EQ(Cells(bottom, c.Left, 1) + Cells(bottom, c.Right, 1), "└┘") << c.Name;
    EXPECT_EQ(Cells(bottom, 31, 19) == ">> ESC - Drücken <<", c.Footer) << c.Name;
    if (!c.Footer) {
      EXPECT_EQ(Cells(bottom, c.Left + 1, inner), Repeat("─", inner)) << c.Name;
    }
    for (int row = 23; row <= 25; ++row) {
      for (int col = c.Left; col <= c.Right; ++col) {
        EXPECT_EQ(AttributeAt(s.Attributes, col, row), 0x4F) << c.Name << " " << col << "," << row;
      }
      if (c.Left > 1) {
        EXPECT_EQ(Cells(SnapshotRow(s.Screen, row), c.Left - 1, 1), ".") << c.Name;
      }
      EXPECT_EQ(Cells(SnapshotRow(s.Screen, row), c.Right + 1, 1), ".") << c.Name;
    }
    EXPECT_EQ(Cells(SnapshotRow(s.Screen, 22), 1, 80), Repeat(".", 80)) << c.Name;
  }
}

TEST_F(ErrorBoxTest, OnlyEscClosesTheBoxAndEverythingComesBack) {
  WriteAt(3, 24, MakeText("under the box"));
  ConsoleTextColour(2);
  SetWindow(10, 5, 40, 20);
  ConsoleGotoXY(7, 3);
  const std::string screen = HeadlessScreenText();
  const std::string attributes = HeadlessAttributeText();
  HeadlessSetKeys(std::string("\r") + ExtendedKey(59) + "a" + ExtendedKey(72) + Esc + "z");
  ErrorBox(ErrorText(20));
  EXPECT_EQ(Snapshots.size(), 7u); // one per byte read
  EXPECT_EQ(HeadlessKeysLeft(), 1u);
  for (const Snapshot& s : Snapshots) {
    EXPECT_FALSE(s.CursorShown);
    EXPECT_EQ(s.Depth, 1);
  }
  EXPECT_EQ(HeadlessSpeakerLog(), "S500 D200 N ");
  EXPECT_EQ(HeadlessScreenText(), screen);
  EXPECT_EQ(HeadlessAttributeText(), attributes);
  EXPECT_EQ(ScreenDepth, 0);
  EXPECT_EQ(CurrentWindow.Left, 10);
  EXPECT_EQ(CurrentWindow.Bottom, 20);
  EXPECT_EQ(ConsoleWhereX(), 7);
  EXPECT_EQ(ConsoleWhereY(), 3);
  EXPECT_TRUE(CursorVisible);
  EXPECT_TRUE(HeadlessCursorVisible());
  EXPECT_EQ(Console.Attribute, 0x0F); // the scheme's colours, not the caller's
}

TEST_F(ErrorBoxTest, HiddenCursorStaysHidden) {
  HideCursor();
  HeadlessSetKeys(Esc);
  ErrorBox(MakeText("abc"));
  EXPECT_FALSE(CursorVisible);
  EXPECT_FALSE(HeadlessCursorVisible());
}

TEST_F(ErrorBoxTest, WithoutSaveTheBoxStaysOnTheScreen) {
  SetWindow(10, 5, 40, 20);
  HeadlessSetKeys(Esc);
  ErrorBoxWithoutSave(ErrorText(20));
  EXPECT_EQ(Snapshots[0].Depth, 0);
  EXPECT_EQ(RowSlice(23, 34, 12), ">> Fehler <<");
  EXPECT_EQ(CurrentWindow.Left, 10);
}

TEST_F(ErrorBoxTest, TooLongMessageIsCutToTheWidestBox) {
  HeadlessSetKeys(Esc);
  ErrorBoxWithoutSave(MakeText(std::string(79, 'm')));
  EXPECT_EQ(HeadlessRowText(24), "│" + Repeat("m", 77) + "│ ");
  EXPECT_EQ(RowSlice(23, 1, 1) + RowSlice(23, 79, 2), "┌┐ ");
}

TEST_F(ErrorBoxTest, BeepTimesSoundsOnlyForAPositiveCount) {
  const struct {
    int16_t Count;
    bool Enabled;
    const char* Log;
  } cases[] = {
      {0, true, ""},
      {-1, true, ""},
      {1, true, "S500 D200 N "},
      {2, true, "S500 D200 N S500 D200 N "},
      {2, false, ""},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    BeepEnabled = c.Enabled;
    BeepTimes(c.Count);
    EXPECT_EQ(HeadlessSpeakerLog(), c.Log) << c.Count << " " << c.Enabled;
  }
  BeepEnabled = true;
  HeadlessReset();
  Beep();
  EXPECT_EQ(HeadlessSpeakerLog(), "S500 D200 N ");
}

TEST_F(ErrorBoxTest, WaitForKeyCodeDropsOtherKeysSilently) {
  HeadlessSetKeys("a\r" + ExtendedKey(59) + Esc + ExtendedKey(35) + "b");
  WaitForKeyCode(KeyAltH);
  EXPECT_EQ(HeadlessKeysLeft(), 1u);
  EXPECT_EQ(HeadlessBeepCount(), 0);
  HeadlessSetKeys("\xa4"); // a typed ñ is the ESC code
  WaitForKeyCode(KeyEsc);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

} // namespace
