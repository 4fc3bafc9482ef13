#include <gtest/gtest.h>

#include <cstring>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/headless.h"

namespace {

class ConsoleTest : public ::testing::Test {
protected:
  void SetUp() override { HeadlessReset(); }
};

TEST_F(ConsoleTest, SettingTheWindowPutsTheCursorTopLeftAndRefusesBadRectangles) {
  ConsoleSetWindow(10, 5, 20, 8);
  EXPECT_EQ(Console.CursorColumn, 10);
  EXPECT_EQ(Console.CursorRow, 5);
  const struct {
    uint8_t L, T, R, B;
  } refused[] = {{0, 1, 80, 25}, {1, 0, 80, 25},  {1, 1, 81, 25},
                 {1, 1, 80, 26}, {11, 1, 10, 25}, {1, 9, 80, 8}};
  for (const auto& r : refused) {
    ConsoleSetWindow(r.L, r.T, r.R, r.B);
    EXPECT_EQ(Console.WindowLeft, 10);
    EXPECT_EQ(Console.WindowBottom, 8);
  }
}

TEST_F(ConsoleTest, CursorMovesOnlyInsideTheWindow) {
  ConsoleSetWindow(10, 5, 20, 8);
  ConsoleGotoXY(11, 4);
  EXPECT_EQ(ConsoleWhereX(), 11);
  EXPECT_EQ(ConsoleWhereY(), 4);
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {12, 1}, {1, 5}}) {
    ConsoleGotoXY(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    EXPECT_EQ(ConsoleWhereX(), 11);
    EXPECT_EQ(ConsoleWhereY(), 4);
  }
}

TEST_F(ConsoleTest, WritingWrapsAtTheRightEdgeAndScrollsAfterTheLastCell) {
  ConsoleSetWindow(10, 5, 12, 6); // 3 x 2 cells
  ConsoleWriteText(MakeText("abcdef"));
  // The sixth character fills the bottom-right cell, which scrolls the window.
  EXPECT_EQ(CellChar(10, 5), 'd');
  EXPECT_EQ(CellChar(12, 5), 'f');
  EXPECT_EQ(CellChar(10, 6), ' ');
  EXPECT_EQ(ConsoleWhereX(), 1);
  EXPECT_EQ(ConsoleWhereY(), 2);
  EXPECT_EQ(CellChar(9, 5), ' '); // nothing outside the window moved
  EXPECT_EQ(CellChar(13, 5), ' ');
}

TEST_F(ConsoleTest, ScrolledInRowTakesTheCurrentColours) {
  ConsoleSetWindow(1, 1, 2, 1);
  ConsoleTextBackground(4);
  ConsoleWriteText(MakeText("ab"));
  EXPECT_EQ(CellAttribute(1, 1), 0x47);
  EXPECT_EQ(CellChar(1, 1), ' ');
}

TEST_F(ConsoleTest, ControlBytesAreStoredAsCells) {
  ConsoleWriteText(MakeText("\x07\x08\x0a\x0d\x1a\x1b"));
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(CellChar(c, 1), static_cast<uint8_t>("\x07\x08\x0a\x0d\x1a\x1b"[c - 1]));
  }
  EXPECT_EQ(ConsoleWhereX(), 7);
  EXPECT_EQ(HeadlessRowText(1).substr(0, 18), "•◘◙♪→←");
}

TEST_F(ConsoleTest, ColoursKeepTheOtherHalfOfTheAttribute) {
  const struct {
    uint8_t Text, Back, Attribute;
  } cases[] = {
      {15, 0, 0x0F},  {1, 4, 0x41}, {143, 1, 0x9F}, // 128 added blinks
      {31, 7, 0x7F},                                // the background has three bits only
      {16, 12, 0x40},
  };
  for (const auto& c : cases) {
    ConsoleNormalColours();
    ConsoleTextColour(c.Text);
    ConsoleTextBackground(c.Back);
    EXPECT_EQ(Console.Attribute, c.Attribute) << int(c.Text) << "/" << int(c.Back);
  }
}

TEST_F(ConsoleTest, ClearToEndOfLineStopsAtTheWindowEdgeAndKeepsTheCursor) {
  ConsoleWriteText(MakeText("xxxxxxxxxx"));
  ConsoleSetWindow(1, 1, 6, 3);
  ConsoleGotoXY(3, 1);
  ConsoleTextBackground(1);
  ConsoleClearToEol();
  EXPECT_EQ(CellChar(2, 1), 'x');
  EXPECT_EQ(CellChar(3, 1), ' ');
  EXPECT_EQ(CellAttribute(6, 1), 0x17);
  EXPECT_EQ(CellChar(7, 1), 'x');
  EXPECT_EQ(ConsoleWhereX(), 3);
}

TEST_F(ConsoleTest, CopyOutAndInIsTheWholeDisplayMemory) {
  ConsoleWriteText(MakeText("hello"));
  uint8_t image[ScreenBytes];
  ConsoleCopyOut(image);
  EXPECT_EQ(image[0], 'h');
  EXPECT_EQ(image[1], StartAttribute);
  ConsoleClearWindow();
  ConsoleCopyIn(image);
  EXPECT_EQ(HeadlessRowText(1).substr(0, 5), "hello");
}

TEST(Cp437, CompileTimeTextsAreCodePageBytes) {
  constexpr Text t = Cp("Prüfziffer <─┘ ß");
  EXPECT_EQ(TextView(t), "Pr\x81"
                         "fziffer <\xc4\xd9 \xe1");
  for (int b = 0; b < 256; ++b) {
    if (b == 0 || b == 0x20 || b == 0xFF) {
      continue; // blanks share their glyph
    }
    EXPECT_EQ(Cp437FromUnicode(Cp437Glyph[b]), b) << b;
  }
}

} // namespace
