#include <string>

#include "fields/key_codes.h"
#include "platform/cp437.h"
#include "screen_test_support.h"

namespace {

using ColoursTest = ScreenTest;

TEST_F(ColoursTest, StartUpAppliesTheSchemeAndClearsTheScreen) {
  FillScreenWith('x');
  ConsoleTextColour(2);
  ConsoleTextBackground(4);
  DefaultTextColour = 3;
  InitColours();
  EXPECT_EQ(DefaultTextColour, 15);
  EXPECT_EQ(DefaultBackColour, 0);
  EXPECT_EQ(Console.Attribute, 0x0F);
  EXPECT_EQ(HeadlessScreenText(), BlankScreenText());
  EXPECT_EQ(CellAttribute(1, 1), 0x0F);
  EXPECT_EQ(CellAttribute(80, 25), 0x0F);
}

TEST_F(ColoursTest, DisplayKindFollowsTheEquipmentWord) {
  EXPECT_TRUE(IsColourDisplay());
  HeadlessSetMonochrome(true);
  EXPECT_FALSE(IsColourDisplay());
}

TEST_F(ColoursTest, SchemeSwitchesUseTheSchemeColoursNotTheCurrentOnes) {
  const struct {
    const char* Name;
    void (*Switch)();
    uint8_t Attribute;
  } cases[] = {
      {"InverseOn", InverseOn, 0x70}, // white as background keeps three bits: light grey
      {"InverseOff", InverseOff, 0x0F}, {"BlinkOn", BlinkOn, 0x4F | 0x80}, // background untouched
      {"BlinkOff", BlinkOff, 0x4F},     {"ResetColours", ResetColours, 0x0F},
  };
  for (const auto& c : cases) {
    ConsoleTextColour(2);
    ConsoleTextBackground(4);
    c.Switch();
    EXPECT_EQ(Console.Attribute, c.Attribute) << c.Name;
  }
}

TEST_F(ColoursTest, CursorComesBackInItsStartUpShape) {
  Console.CursorShape = 0x0D0E;
  InitCursor();
  EXPECT_TRUE(CursorVisible);
  HideCursor();
  EXPECT_FALSE(CursorVisible);
  EXPECT_EQ(Console.CursorShape, HiddenCursorShape);
  EXPECT_FALSE(HeadlessCursorVisible());
  ShowCursor();
  EXPECT_TRUE(CursorVisible);
  EXPECT_EQ(Console.CursorShape, 0x0D0E);
}

TEST_F(ColoursTest, WaitKeyConsumesAWholeKey) {
  const struct {
    const char* Name;
    std::string Key;
  } cases[] = {{"letter", "a"}, {"Up", ExtendedKey(72)}, {"F1", ExtendedKey(59)}, {"ESC", "\x1b"}};
  for (const auto& c : cases) {
    HeadlessSetKeys(c.Key + "z");
    WaitKey();
    EXPECT_EQ(ReadKeyCode(), 'z') << c.Name;
  }
}

TEST_F(ColoursTest, FillRowAndColumnWriteRunsOfOneCharacter) {
  FillRow(3, 2, 4, '#');
  EXPECT_EQ(RowSlice(2, 2, 6), " #### ");
  EXPECT_EQ(ConsoleWhereX(), 7);
  FillColumn(5, 4, 3, '|');
  for (int r = 3; r <= 7; ++r) {
    EXPECT_EQ(CellChar(5, r), r >= 4 && r <= 6 ? '|' : ' ') << "row " << r;
  }
  const std::string before = HeadlessScreenText();
  FillRow(10, 10, 0, '#');
  FillColumn(10, 10, 0, '#');
  EXPECT_EQ(HeadlessScreenText(), before);
}

TEST_F(ColoursTest, WriteAtLeavesTheCursorBehindTheText) {
  ConsoleTextColour(2);
  WriteAt(5, 3, Cp("Prüfziffer"));
  EXPECT_EQ(RowSlice(3, 5, 10), "Prüfziffer");
  EXPECT_EQ(CellAttribute(5, 3), 0x02);
  EXPECT_EQ(ConsoleWhereX(), 15);
  EXPECT_EQ(ConsoleWhereY(), 3);
  WriteAt(1, 5, MakeText(std::string(100, 'a')));
  EXPECT_EQ(RowSlice(5, 1, 80), std::string(79, 'a') + " ");
}

TEST_F(ColoursTest, PositionOutsideTheWindowWritesAtTheCursor) {
  SetWindow(10, 5, 30, 8);
  ConsoleGotoXY(3, 2);
  WriteAt(40, 1, MakeText("ab"));
  EXPECT_EQ(RowSlice(6, 12, 2), "ab");
}

TEST_F(ColoursTest, WriteInverseAtLeavesTheSchemeInForce) {
  ConsoleTextColour(2);
  ConsoleTextBackground(1);
  WriteInverseAt(1, 1, MakeText("ab"));
  EXPECT_EQ(CellAttribute(1, 1), 0x70);
  EXPECT_EQ(CellAttribute(2, 1), 0x70);
  EXPECT_EQ(Console.Attribute, 0x0F);
}

TEST_F(ColoursTest, WriteColouredAtOnlyColoursWhatItCan) {
  const struct {
    const char* Name;
    uint8_t Colour;
    bool Monochrome;
    uint8_t Cell, After;
  } cases[] = {
      {"colour 11", 11, false, 0x4B, 0x4F}, // the text colour returns to the scheme's, not to 2
      {"colour 0 is the background", 0, false, 0x42, 0x42},
      {"monochrome", 11, true, 0x42, 0x42},
      {"blinking", 140, false, 0xCC, 0x4F},
  };
  for (const auto& c : cases) {
    HeadlessSetMonochrome(c.Monochrome);
    ConsoleTextColour(2);
    ConsoleTextBackground(4);
    WriteColouredAt(1, 1, c.Colour, MakeText("a"));
    EXPECT_EQ(CellAttribute(1, 1), c.Cell) << c.Name;
    EXPECT_EQ(Console.Attribute, c.After) << c.Name;
  }
}

TEST_F(ColoursTest, WriteCentredStartsWhereTheHalvesSay) {
  const struct {
    uint8_t Left, Right;
    int Length, Column;
  } cases[] = {
      {1, 79, 75, 2},  {2, 78, 29, 25},
      {1, 80, 10, 35}, {5, 10, 10, 3}, // half of -5 truncates to -2, left of the range
      {1, 80, 0, 40},  {10, 10, 1, 10},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    InitColours();
    WriteCentred(c.Left, c.Right, 4, MakeText(std::string(static_cast<size_t>(c.Length), 'a')),
                 false, false);
    const std::string expected = std::string(static_cast<size_t>(c.Column - 1), ' ') +
                                 std::string(static_cast<size_t>(c.Length), 'a') +
                                 std::string(static_cast<size_t>(81 - c.Column - c.Length), ' ');
    EXPECT_EQ(HeadlessRowText(4), expected) << c.Left << "-" << c.Right << " length " << c.Length;
    EXPECT_EQ(ConsoleWhereX(), c.Column + c.Length);
  }
}

TEST_F(ColoursTest, WriteCentredFlagsSetAndResetTheScheme) {
  const struct {
    bool Inverse, Blink;
    uint8_t Cell, After;
  } cases[] = {
      {false, false, 0x42, 0x42}, // the current colours, left as they are
      {true, false, 0x70, 0x0F},
      {false, true, 0xCF, 0x4F},
      {true, true, 0xFF, 0x0F}, // blinking scheme text on the inverted background
  };
  for (const auto& c : cases) {
    ConsoleTextColour(2);
    ConsoleTextBackground(4);
    WriteCentred(1, 80, 1, MakeText("ab"), c.Inverse, c.Blink);
    EXPECT_EQ(CellAttribute(40, 1), c.Cell) << c.Inverse << c.Blink;
    EXPECT_EQ(Console.Attribute, c.After) << c.Inverse << c.Blink;
  }
}

} // namespace
