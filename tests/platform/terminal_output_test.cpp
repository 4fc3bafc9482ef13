// The frame builder on a made-up terminal whose strings are readable tags:
// <@r,c> the cursor address, <0> the reset, <f7>/<g0> colours, <b><k><r> bold,
// blink, reverse, <(> <)> line drawing on and off, <h>/<s> cursor hidden and
// shown, <C> clear, <m-><m+> margins off and on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal/terminal_frame.h"

namespace {

std::string Sent;

void Collect(FrameBuffer& out) {
  Sent.append(out.Bytes, out.Length);
}

struct Cell {
  int Row, Column;
  uint8_t Char, Attribute;
};

constexpr uint8_t Grey = 0x07;
constexpr uint8_t White = 0x0F;
constexpr uint8_t Corner = 0xDA; // ┌, a line-drawing piece

class FrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    Sent.clear();
    Out.Spill = Collect;
    FrameSetTemplate(Terminal.Address, "<@%p1%d,%p2%d>");
    FrameSetCap(Terminal.Normal, "<0>");
    FrameSetCap(Terminal.Bold, "<b>");
    FrameSetCap(Terminal.Blink, "<k>");
    FrameSetCap(Terminal.Reverse, "<r>");
    FrameSetCap(Terminal.EnterAcs, "<(>");
    FrameSetCap(Terminal.ExitAcs, "<)>");
    FrameSetCap(Terminal.HideCursor, "<h>");
    FrameSetCap(Terminal.ShowCursor, "<s>");
    FrameSetCap(Terminal.Clear, "<C>");
    FrameSetCap(Terminal.EnterScreen, "<E>");
    FrameSetCap(Terminal.ExitScreen, "<X>");
    FrameSetCap(Terminal.DefaultColours, "<d>");
    FrameSetCap(Terminal.MarginsOff, "<m->");
    FrameSetCap(Terminal.MarginsOn, "<m+>");
    Terminal.AutoMargins = true;
    Terminal.WrapDeferred = true;
    Terminal.MoveInStandout = true;
    char tag[16];
    for (int c = 0; c < 16; ++c) {
      std::snprintf(tag, sizeof tag, "<f%d>", c);
      FrameSetCap(Terminal.Foreground[c], tag);
      std::snprintf(tag, sizeof tag, "<g%d>", c & 7);
      FrameSetCap(Terminal.Background[c & 7], tag);
    }
    for (int a = 0; a < 256; ++a) {
      FrameStyle& s = Terminal.Styles[a];
      s.Foreground = static_cast<int8_t>(a & 15);
      s.Background = static_cast<int8_t>((a >> 4) & 7);
      s.Blink = (a & 0x80) != 0;
      FrameGlyph& g = Terminal.Glyphs[a];
      g.Length = 1;
      g.Bytes[0] = a >= 0x20 && a < 0x7F ? static_cast<char>(a) : '?';
    }
    Terminal.Glyphs[Corner] = FrameGlyph{1, true, {'l'}};
    for (int i = 0; i < ScreenBytes; i += 2) {
      Image[i] = ' ';
      Image[i + 1] = Grey;
    }
  }

  void Put(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) {
      Image[(c.Row * ScreenColumns + c.Column) * 2] = c.Char;
      Image[(c.Row * ScreenColumns + c.Column) * 2 + 1] = c.Attribute;
    }
  }

  std::string Draw(int row, int column, bool visible = true) {
    Sent.clear();
    FrameDraw(State, Terminal, Image, row, column, visible, Out);
    FrameFlush(Out);
    return Sent;
  }

  FrameTerminal Terminal;
  FrameState State;
  FrameBuffer Out;
  uint8_t Image[ScreenBytes];
};

struct ChangeCase {
  const char* Name;
  std::vector<Cell> Before; // on the screen already, drawn in full
  int FromRow, FromColumn;  // the cursor there
  std::vector<Cell> After;
  int ToRow, ToColumn;
  bool Visible;
  const char* Expected;
};

const ChangeCase ChangeCases[] = {
    {"a digit where the cursor stands", {}, 10, 35, {{10, 35, '1', Grey}}, 10, 36, true, "1"},
    {"an address where it does not", {}, 0, 0, {{10, 35, '1', Grey}}, 10, 36, true, "<@10,35>1"},
    {"only the colour that differs", {}, 10, 35, {{10, 35, '1', White}}, 10, 36, true, "<f15>1"},
    {"the cursor put back after the change",
     {},
     10,
     35,
     {{10, 35, '1', Grey}},
     10,
     35,
     true,
     "1<@10,35>"},
    {"a hidden cursor is put in its place too",
     {},
     10,
     35,
     {{3, 3, 'x', Grey}},
     20,
     20,
     false,
     "<@3,3>x<@20,20><h>"},
    {"nothing changed, nothing sent", {}, 10, 35, {}, 10, 35, true, ""},
    {"a blank in another text colour looks the same",
     {},
     5,
     5,
     {{3, 3, ' ', White}},
     5,
     5,
     true,
     ""},
    {"a blank in another background does not", {}, 3, 3, {{3, 3, ' ', 0x17}}, 3, 4, true, "<g1> "},
    {"a short gap in the same colours is written through",
     {{5, 11, 'o', Grey}},
     5,
     10,
     {{5, 10, 'a', Grey}, {5, 12, 'b', Grey}},
     5,
     13,
     true,
     "aob"},
    {"a gap in other colours is jumped",
     {{5, 11, 'o', White}},
     5,
     10,
     {{5, 10, 'a', Grey}, {5, 12, 'b', Grey}},
     5,
     13,
     true,
     "a<@5,12>b"},
    {"a long gap costs more than the address",
     {},
     5,
     10,
     {{5, 10, 'a', Grey}, {5, 30, 'b', Grey}},
     5,
     31,
     true,
     "a<@5,30>b"},
    // after the last column the cursor may wait there or stand on the next row
    {"past the last column the address is sent again",
     {},
     4,
     79,
     {{4, 79, 'z', Grey}, {5, 0, 'y', Grey}},
     5,
     1,
     true,
     "z<@5,0>y"},
    {"line drawing switched on and off",
     {},
     2,
     2,
     {{2, 2, Corner, Grey}, {2, 3, 'a', Grey}},
     2,
     4,
     true,
     "<(>l<)>a"},
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
  *out << c.Name;
}

class FrameChange : public FrameTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameChange, SendsOnlyWhatDiffers) {
  const ChangeCase& c = GetParam();
  Put({{24, 0, '.', Grey}}); // a first frame with text: its colour is in force
  Put(c.Before);
  Draw(c.FromRow, c.FromColumn);
  Put(c.After);
  EXPECT_EQ(Draw(c.ToRow, c.ToColumn, c.Visible), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameChange, ::testing::ValuesIn(ChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                           std::string name;
                           for (const char* p = info.param.Name; *p != 0; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST_F(FrameTest, FirstFrameClearsAndAddressesEachRowAfterTheLastColumn) {
  Put({{0, 0, 'A', White}});
  const std::string all = Draw(24, 79, false);
  // blanks take the colours in force: only their background shows
  EXPECT_EQ(all.rfind("<0><C><f15><g0>A  ", 0), 0u) << all;
  for (int row = 1; row < ScreenRows; ++row) {
    EXPECT_NE(all.find("<@" + std::to_string(row) + ",0> "), std::string::npos) << row;
  }
  EXPECT_EQ(all.substr(all.size() - 12), " <@24,79><h>");
  EXPECT_EQ(Draw(24, 79, false), "") << "the cursor's state was sent twice";
}

// Erasing leaves the cursor at the run's start, writing puts it behind the
// run: what comes after the run decides. <e30> is 5 bytes, an address 6 or 7;
// the erase starts on the blanks left of the run where that address is shorter.
TEST_F(FrameTest, RunsOfBlanksAreErasedWhereThatCostsLess) {
  FrameSetTemplate(Terminal.EraseCells, "<e%p1%d>");
  const struct {
    int Length;
    bool TextAfter;
    const char* Expected;
  } cases[] = {
      {30, false, "<@7,0><e40><@0,0>"}, // the cursor goes elsewhere in any case
      {3, false, "<@7,10>   <@0,0>"},
      {11, true, "<@7,10>           y<@0,0>"},
      {30, true, "<@7,0><e40><@7,40>y<@0,0>"},
  };
  Draw(0, 0);
  for (const auto& c : cases) {
    std::vector<Cell> text, blanks;
    for (int column = 10; column < 10 + c.Length; ++column) {
      text.push_back({7, column, 'x', Grey});
      blanks.push_back({7, column, ' ', White}); // a text colour that does not show
    }
    if (c.TextAfter) {
      blanks.push_back({7, 10 + c.Length, 'y', Grey});
    }
    Put(text);
    Draw(0, 0);
    Put(blanks);
    EXPECT_EQ(Draw(0, 0), c.Expected) << c.Length;
    for (Cell& b : blanks) {
      b.Char = ' ';
    }
    Put(blanks);
    Draw(0, 0);
  }
}

TEST_F(FrameTest, AttributesThatCannotBeSwitchedOffAloneCostAReset) {
  Put({{0, 0, 'x', Grey}}); // a first frame with text: its colour is in force
  Draw(1, 0);
  Put({{1, 0, 'a', 0x87}});
  EXPECT_EQ(Draw(1, 1), "<k>a");
  Put({{1, 1, 'b', Grey}});
  EXPECT_EQ(Draw(1, 2), "<0><f7><g0>b");
}

TEST_F(FrameTest, WithoutMovesInStandoutTheColoursAreResetBeforeAMove) {
  Terminal.MoveInStandout = false;
  Draw(0, 0);
  Put({{0, 0, 'a', White}, {3, 3, 'b', White}});
  EXPECT_EQ(Draw(3, 4), "<f15><g0>a<0><@3,3><f15><g0>b");
}

TEST_F(FrameTest, TheScreensLastCellNeverScrollsATerminalThatWrapsAtOnce) {
  Put({{0, 0, 'x', Grey}}); // a first frame with text: its colour is in force
  Terminal.WrapDeferred = false;
  Draw(0, 0);
  Put({{24, 79, 'q', Grey}});
  EXPECT_EQ(Draw(0, 0), "<@24,79><m->q<m+><@0,0>");
  Terminal.MarginsOff = FrameCap{};
  FrameSetCap(Terminal.InsertCell, "<i>");
  Put({{24, 78, 'p', Grey}});
  Draw(0, 0);
  Put({{24, 79, 'r', Grey}});
  EXPECT_EQ(Draw(0, 0), "<@24,78>r<@24,78><i>p<@0,0>");
  Terminal.InsertCell = FrameCap{};
  Put({{24, 79, 's', Grey}});
  EXPECT_EQ(Draw(0, 0), "") << "written without a way to keep the terminal from scrolling";
}

TEST_F(FrameTest, ResetThatEndsLineDrawingIsCounted) {
  Put({{0, 0, 'x', Grey}}); // a first frame with text: its colour is in force
  FrameSetCap(Terminal.Normal, "<0><)>");
  Draw(0, 0);
  Put({{2, 2, Corner, 0x87}, {2, 3, 'a', Grey}});
  EXPECT_EQ(Draw(2, 4), "<@2,2><k><(>l<0><)><f7><g0>a");
}

TEST_F(FrameTest, AfterAResetThatMayEndLineDrawingItIsSwitchedOnAgain) {
  Put({{0, 0, 'x', Grey}}); // a first frame with text: its colour is in force
  Draw(0, 0);
  Put({{2, 2, Corner, 0x87}, {2, 3, Corner, Grey}});
  EXPECT_EQ(Draw(2, 4), "<@2,2><k><(>l<0><f7><g0><(>l");
}

TEST_F(FrameTest, NoticeAndLeavingStartFromTheTerminalsOwnColours) {
  Draw(0, 0);
  const Text lines[] = {MakeText("Zu klein"), MakeText("60x20")};
  Sent.clear();
  FrameDrawNotice(State, Terminal, lines, 2, 20, 6, Out);
  FrameFlush(Out);
  EXPECT_EQ(Sent, "<0><C><f7><g0>Zu kle<@1,0>60x20<h>");
  Sent.clear();
  FrameLeave(State, Terminal, 20, Out);
  FrameFlush(Out);
  EXPECT_EQ(Sent, "<0><d><@19,0><s><X>\r");
  EXPECT_EQ(Draw(0, 0).rfind("<0><C>", 0), 0u) << "no full repaint after leaving";
}

TEST_F(FrameTest, AFrameLargerThanTheBufferGoesOutWhole) {
  FrameSetCap(Terminal.Normal, "<0......................................>");
  for (int i = 0; i < ScreenBytes; i += 2) {
    Image[i] = 'x';
    Image[i + 1] = (i / 2) % 2 == 0 ? 0x81 : 0x01; // blinking and not: a reset at every other cell
  }
  const std::string all = Draw(0, 0);
  EXPECT_GT(all.size(), FrameBufferSize);
  EXPECT_EQ(std::count(all.begin(), all.end(), 'x'), ScreenColumns * ScreenRows);
}

TEST(FrameCapTest, PaddingIsDropped) {
  const struct {
    const char* Cap;
    const char* Sent;
  } cases[] = {
      {"\033(B$<4>", "\033(B"},
      {"\033[H\033[2J$<50*/>", "\033[H\033[2J"},
      {"a$<1>b", "ab"},
      {"$5", "$5"},
      {"$<unfinished", "$<unfinished"},
  };
  for (const auto& c : cases) {
    FrameCap cap;
    FrameSetCap(cap, c.Cap);
    EXPECT_EQ(std::string(cap.Bytes, cap.Length), c.Sent) << c.Cap;
  }
}

} // namespace
