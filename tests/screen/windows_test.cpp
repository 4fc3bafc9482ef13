#include <array>
#include <string>

#include "platform/cp437.h"
#include "screen_test_support.h"

namespace {

using WindowsTest = ScreenTest;

Text Letters(int count) {
  return MakeText(std::string(static_cast<size_t>(count), 'T'));
}

std::string Repeat(const std::string& glyph, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s += glyph;
  }
  return s;
}

void ExpectWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  EXPECT_EQ((std::array<int, 4>{CurrentWindow.Left, CurrentWindow.Top, CurrentWindow.Right,
                                CurrentWindow.Bottom}),
            (std::array<int, 4>{left, top, right, bottom}));
  EXPECT_EQ((std::array<int, 4>{Console.WindowLeft, Console.WindowTop, Console.WindowRight,
                                Console.WindowBottom}),
            (std::array<int, 4>{left, top, right, bottom}));
}

TEST_F(WindowsTest, SetWindowRefusesBadRectangles) {
  SetWindow(10, 5, 40, 20);
  ExpectWindow(10, 5, 40, 20);
  EXPECT_EQ(Console.CursorColumn, 10);
  EXPECT_EQ(Console.CursorRow, 5);
  const struct {
    uint8_t L, T, R, B;
  } refused[] = {{10, 5, 9, 20}, {1, 1, 81, 25}, {0, 1, 80, 25},
                 {1, 0, 80, 25}, {1, 1, 80, 26}, {1, 9, 80, 8}};
  for (const auto& r : refused) {
    SetWindow(r.L, r.T, r.R, r.B);
    ExpectWindow(10, 5, 40, 20);
  }
  FullScreen();
  ExpectWindow(1, 1, 80, 25);
}

TEST_F(WindowsTest, WindowAndCursorAreNotedAndRestored) {
  SetWindow(10, 5, 40, 20);
  ConsoleGotoXY(7, 3);
  uint8_t l, t, r, b, x, y;
  GetWindowAndCursor(l, t, r, b, x, y);
  EXPECT_EQ((std::array<int, 6>{l, t, r, b, x, y}), (std::array<int, 6>{10, 5, 40, 20, 7, 3}));
  FullScreen();
  RestoreWindowAndCursor(l, t, r, b, x, y);
  ExpectWindow(10, 5, 40, 20);
  EXPECT_EQ(Console.CursorColumn, 16);
  EXPECT_EQ(Console.CursorRow, 7);
}

TEST_F(WindowsTest, SingleFramedWindowIsClearedFramedAndTitled) {
  FillScreenWith('x');
  OpenWindow(1, 1, 1, 79, 7, FrameSingle, 1, 0, Letters(13), Text{});
  EXPECT_EQ(HeadlessRowText(1), "┌" + Repeat("─", 32) + Repeat("T", 13) + Repeat("─", 32) + "┐x");
  for (int r = 2; r <= 6; ++r) {
    EXPECT_EQ(HeadlessRowText(r), "│" + Repeat(" ", 77) + "│x") << "row " << r;
  }
  EXPECT_EQ(HeadlessRowText(7), "└" + Repeat("─", 77) + "┘x");
  EXPECT_EQ(HeadlessRowText(8), Repeat("x", 80));
  EXPECT_EQ(CellAttribute(1, 1), 0x01);
  EXPECT_EQ(CellAttribute(40, 4), 0x01);
  EXPECT_EQ(CellAttribute(34, 1), 0x0F); // the title in TitleColour
  EXPECT_EQ(CellAttribute(33, 1), 0x01);
  EXPECT_EQ(CellAttribute(47, 1), 0x01);
  ExpectWindow(2, 2, 78, 6);
  EXPECT_EQ(ConsoleWhereX(), 1);
  EXPECT_EQ(ConsoleWhereY(), 1);
  // A frame text leaves the scheme's text colour on the window's background.
  EXPECT_EQ(Console.Attribute, 0x0F);

  const WindowRecord& w = WindowTable[1];
  EXPECT_TRUE(WindowDefined[1]);
  EXPECT_EQ((std::array<int, 9>{w.Left, w.Top, w.Right, w.Bottom, w.FrameStyle, w.TextColour,
                                w.BackColour, w.CursorX, w.CursorY}),
            (std::array<int, 9>{1, 1, 79, 7, FrameSingle, 1, 0, 1, 1}));
  EXPECT_TRUE(w.Title == Letters(13));
}

TEST_F(WindowsTest, DoubleFrameAndFooter) {
  OpenWindow(3, 11, 4, 40, 8, FrameDouble, 14, 1, Text{}, Cp(">> esc für Ende <<"));
  EXPECT_EQ(RowSlice(4, 11, 30), "╔" + Repeat("═", 28) + "╗");
  EXPECT_EQ(RowSlice(6, 11, 30), "║" + Repeat(" ", 28) + "║");
  // column 11 + 29 div 2 - 18 div 2 = 16
  EXPECT_EQ(RowSlice(8, 11, 30), "╚════>> esc für Ende <<══════╝");
  EXPECT_EQ(CellAttribute(11, 4), 0x1E);
  EXPECT_EQ(CellAttribute(15, 8), 0x1E);
  EXPECT_EQ(CellAttribute(16, 8), 0x1F);
  EXPECT_EQ(Console.Attribute, 0x1F);
}

TEST_F(WindowsTest, UnframedTitleIsCentredByTheOtherRule) {
  OpenWindow(2, 1, 1, 79, 7, FrameNone, 15, 0, Letters(13), Letters(2));
  EXPECT_EQ(HeadlessRowText(1), Repeat(" ", 32) + Repeat("T", 13) + Repeat(" ", 35));
  EXPECT_EQ(HeadlessRowText(7), Repeat(" ", 38) + "TT" + Repeat(" ", 40));
  ExpectWindow(2, 2, 78, 6);
}

TEST_F(WindowsTest, TitlesThatDoNotFitAreDroppedWhole) {
  const struct {
    const char* Name;
    int Length;
    bool ThroughOpenWindow, Shown;
  } cases[] = {
      {"OpenWindow 75", 75, true, true},
      {"OpenWindow 76", 76, true, false},
      {"DrawFrame 76", 76, false, true}, // one character more room than OpenWindow allows
      {"DrawFrame 77", 77, false, false},
  };
  for (const auto& c : cases) {
    HeadlessReset();
    InitColours();
    InitWindows();
    if (c.ThroughOpenWindow) {
      OpenWindow(1, 1, 1, 79, 5, FrameSingle, 15, 0, Letters(c.Length), Letters(c.Length));
    } else {
      DrawFrame(1, 1, 79, 5, FrameStyleSingle, false, Letters(c.Length), Letters(c.Length));
    }
    const int column = 1 + 39 - c.Length / 2;
    const std::string title = c.Shown ? Repeat("T", c.Length) : Repeat("─", c.Length);
    EXPECT_EQ(RowSlice(1, column, c.Length), title) << c.Name;
    EXPECT_EQ(RowSlice(5, column, c.Length), title) << c.Name;
  }
}

TEST_F(WindowsTest, DrawFrameClearsOnlyWhenAsked) {
  FillScreenWith('x');
  DrawFrame(5, 5, 10, 8, FrameStyleSingle, false, Text{}, Text{});
  EXPECT_EQ(RowSlice(6, 5, 6), "│xxxx│");
  // Positions count in the current window, which a clear blanks whole.
  SetWindow(5, 5, 11, 9);
  DrawFrame(1, 1, 6, 4, FrameStyleDouble, true, Text{}, Text{});
  EXPECT_EQ(RowSlice(6, 4, 9), "x║    ║ x");
  EXPECT_EQ(RowSlice(5, 5, 6), "╔════╗");
  EXPECT_EQ(RowSlice(9, 4, 9), "x       x");
}

TEST_F(WindowsTest, CheckColoursMakesPairsUsable) {
  const struct {
    uint8_t Text, Back;
    bool Monochrome;
    uint8_t WantText, WantBack;
  } cases[] = {
      {7, 7, false, 15, 0},   {16, 1, false, 15, 1},  {4, 9, false, 4, 0},
      {14, 1, true, 15, 0},   {15, 15, false, 15, 0}, // 15 on 15 is 15 on 0 via the equality rule
      {140, 8, false, 15, 0}, {0, 7, false, 0, 7},    {3, 2, false, 3, 2},
  };
  for (const auto& c : cases) {
    HeadlessSetMonochrome(c.Monochrome);
    uint8_t text = c.Text, back = c.Back;
    CheckColours(text, back);
    EXPECT_EQ(text, c.WantText) << int(c.Text) << "," << int(c.Back);
    EXPECT_EQ(back, c.WantBack) << int(c.Text) << "," << int(c.Back);
  }
}

TEST_F(WindowsTest, OpenWindowCorrectsColoursAndFrame) {
  HeadlessSetMonochrome(true);
  OpenWindow(4, 1, 1, 10, 3, 7, 14, 1, Text{}, Text{});
  EXPECT_EQ(WindowTable[4].FrameStyle, FrameNone);
  EXPECT_EQ(WindowTable[4].TextColour, 15);
  EXPECT_EQ(WindowTable[4].BackColour, 0);
  EXPECT_EQ(CellChar(1, 1), ' ');
  EXPECT_EQ(CellAttribute(1, 1), 0x0F);
}

TEST_F(WindowsTest, BadNumbersChangeNothing) {
  SetWindow(10, 5, 40, 20);
  const std::string before = HeadlessScreenText();
  for (uint8_t number : {0, 26}) {
    OpenWindow(number, 1, 1, 20, 10, FrameDouble, 1, 0, Letters(3), Text{});
    SelectWindow(number, true);
    LeaveWindow(number);
  }
  LeaveWindow(5); // never opened
  SelectWindow(5, true);
  EXPECT_EQ(HeadlessScreenText(), before);
  ExpectWindow(10, 5, 40, 20);
}

TEST_F(WindowsTest, LeavingAndSelectingKeepsTheCursorPerWindow) {
  OpenWindow(1, 1, 1, 79, 3, FrameSingle, 15, 0, Text{}, Text{});
  OpenWindow(2, 1, 4, 79, 20, FrameSingle, 14, 1, Text{}, Text{});
  WriteAt(1, 1, MakeText("abc"));
  SelectWindow(1, false);
  EXPECT_EQ(ConsoleWhereX(), 1); // window 2 was not left, window 1 never moved
  SelectWindow(2, false);
  EXPECT_EQ(ConsoleWhereX(), 1);
  WriteAt(4, 2, MakeText("de"));
  LeaveWindow(2);
  ExpectWindow(1, 1, 80, 25);
  EXPECT_EQ(WindowTable[2].CursorX, 6);
  EXPECT_EQ(WindowTable[2].CursorY, 2);
  SelectWindow(2, true);
  ExpectWindow(2, 5, 78, 19);
  EXPECT_EQ(ConsoleWhereX(), 6);
  EXPECT_EQ(ConsoleWhereY(), 2);
  EXPECT_EQ(Console.Attribute, 0x1E);
  EXPECT_EQ(RowSlice(5, 2, 3), "   ");
  EXPECT_EQ(CellAttribute(2, 5), 0x1E);
  EXPECT_EQ(RowSlice(4, 1, 2), "┌─"); // the frame stays
}

TEST_F(WindowsTest, StartUpForgetsEveryWindow) {
  OpenWindow(25, 1, 1, 10, 5, FrameSingle, 15, 0, Text{}, Text{});
  InitWindows();
  EXPECT_FALSE(WindowDefined[25]);
  ExpectWindow(1, 1, 80, 25);
}

} // namespace
