#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen_test_support.h"

namespace {

using SaveStackTest = ScreenTest;

TEST_F(SaveStackTest, PopPutsBackEveryCellAndTheCursor) {
  WriteAt(1, 1, MakeText("first row"));
  ConsoleTextColour(12);
  ConsoleTextBackground(1);
  WriteAt(70, 25, MakeText("corner"));
  SetWindow(10, 5, 40, 20);
  ConsoleGotoXY(3, 4);
  const std::string screen = HeadlessScreenText();
  const std::string attributes = HeadlessAttributeText();
  PushScreen();
  EXPECT_EQ(ScreenDepth, 1);
  EXPECT_EQ(HeapMaxAvail(), DefaultHeapBudget - ScreenImageSize);
  FullScreen();
  ConsoleTextBackground(4);
  ConsoleClearWindow();
  WriteAt(5, 5, MakeText("over it"));
  PopScreen();
  EXPECT_EQ(ScreenDepth, 0);
  EXPECT_EQ(HeapMaxAvail(), DefaultHeapBudget);
  EXPECT_EQ(HeadlessScreenText(), screen);
  EXPECT_EQ(HeadlessAttributeText(), attributes);
  // The cursor is put back by its column and row in the window in force now.
  EXPECT_EQ(CurrentWindow.Left, 1);
  EXPECT_EQ(Console.CursorColumn, 3);
  EXPECT_EQ(Console.CursorRow, 4);
  EXPECT_EQ(Console.Attribute, 0x4C); // colours are not part of a copy
}

TEST_F(SaveStackTest, PopOnAnEmptyStackChangesNothing) {
  WriteAt(4, 6, MakeText("abc"));
  const std::string screen = HeadlessScreenText();
  PopScreen();
  EXPECT_EQ(HeadlessScreenText(), screen);
  EXPECT_EQ(ConsoleWhereX(), 7);
  EXPECT_EQ(ConsoleWhereY(), 6);
  EXPECT_EQ(ScreenDepth, 0);
}

TEST_F(SaveStackTest, ScreensComeBackInReverseOrder) {
  WriteAt(1, 1, MakeText("one"));
  PushScreen();
  const std::string first = HeadlessScreenText();
  WriteAt(1, 2, MakeText("two"));
  PushScreen();
  const std::string second = HeadlessScreenText();
  WriteAt(1, 3, MakeText("three"));
  EXPECT_EQ(ScreenDepth, 2);
  PopScreen();
  EXPECT_EQ(HeadlessScreenText(), second);
  EXPECT_EQ(ConsoleWhereX(), 4);
  EXPECT_EQ(ConsoleWhereY(), 2);
  PopScreen();
  EXPECT_EQ(HeadlessScreenText(), first);
  EXPECT_EQ(ConsoleWhereY(), 1);
}

TEST_F(SaveStackTest, CopyInCanReturnToTheWholeScreen) {
  uint8_t image[ScreenImageSize];
  WriteAt(2, 2, MakeText("saved"));
  CopyScreenOut(image);
  ConsoleClearWindow();
  SetWindow(10, 5, 40, 20);
  CopyScreenIn(image, false);
  EXPECT_EQ(RowSlice(2, 2, 5), "saved");
  EXPECT_EQ(CurrentWindow.Left, 10);
  CopyScreenIn(image, true);
  EXPECT_EQ(CurrentWindow.Left, 1);
  EXPECT_EQ(CurrentWindow.Bottom, 25);
}

TEST_F(SaveStackTest, HeapGuardPassesALargeEnoughBlock) {
  HeapSetBudget(ScreenImageSize);
  HeapGuard(0);
  HeapGuard(ScreenImageSize);
  PushScreen();
  EXPECT_EQ(ScreenDepth, 1);
  EXPECT_EQ(HeapMaxAvail(), 0);
  HeapGuard(0);
}

// In the child of a death test: what the box showed at the first key, and
// whether the program left the console cleared in its start-up colours.
Text ExpectedMessage;
uint8_t BoxRowCells[ScreenColumns + 1];
bool BoxSeen = false;

void NoteBoxRow() {
  if (!BoxSeen) {
    BoxSeen = true;
    for (int c = 1; c <= ScreenColumns; ++c) {
      BoxRowCells[c] = CellChar(c, 24);
    }
  }
}

void ReportOnEnd(int) {
  bool cleared =
      CurrentWindow.Left == 1 && CurrentWindow.Bottom == 25 && Console.Attribute == StartAttribute;
  for (int r = 1; r <= ScreenRows; ++r) {
    for (int c = 1; c <= ScreenColumns; ++c) {
      cleared = cleared && CellChar(c, r) == ' ' && CellAttribute(c, r) == StartAttribute;
    }
  }
  // The message starts two columns right of the box's left frame.
  const int column = 40 - (ExpectedMessage.Length + 5) / 2 + 2;
  bool shown = BoxSeen;
  for (int i = 0; i < ExpectedMessage.Length; ++i) {
    shown = shown && BoxRowCells[column + i] == ExpectedMessage.Chars[i];
  }
  std::fprintf(stderr, "message %s, depth %d, keys left %zu, screen %s\n",
               shown ? "shown" : "missing", ScreenDepth, HeadlessKeysLeft(),
               cleared ? "cleared" : "not cleared");
}

TEST_F(SaveStackTest, FullStackStopsTheProgramAfterItsMessage) {
  const Text message = Cp("Mehr als  25 Bild(er) auf dem Heap. Programm wird abgebrochen!");
  ASSERT_EQ(message.Length, 62);
  EXPECT_EXIT(
      {
        ExpectedMessage = message;
        HeadlessOnEnd = ReportOnEnd;
        HeadlessOnKeyRead = NoteBoxRow;
        for (int i = 0; i < MaxSavedScreens; ++i) {
          PushScreen();
        }
        HeadlessSetKeys("x\r" + ExtendedKey(59) + "\x1b" + "y");
        PushScreen();
      },
      ::testing::ExitedWithCode(0), "message shown, depth 25, keys left 1, screen cleared");
}

TEST_F(SaveStackTest, ShortHeapStopsTheProgramAfterItsMessage) {
  const Text message = Cp(" Nicht genügend Speicherplatz auf dem Heap. Programm wird abgebrochen!");
  EXPECT_EXIT(
      {
        ExpectedMessage = message;
        HeadlessOnEnd = ReportOnEnd;
        HeadlessOnKeyRead = NoteBoxRow;
        HeapSetBudget(ScreenImageSize - 1);
        HeadlessSetKeys("x\r\x1b");
        PushScreen();
      },
      ::testing::ExitedWithCode(0), "message shown, depth 0, keys left 0, screen cleared");
}

} // namespace
