/*
 * Runs EditField against a headless console: a test queues the keys as bytes, opens the field, and
 * then compares the returned text, exit key, cursor, cells and beeps. What is visible only while
 * the field is open is captured by looks that run between two keys. FreshScreen has to come first
 * in each case, because it drops pending looks; keys and looks are set up next, and EditField then
 * uses them up. The help tests build on the same scheme and compare the whole view before and
 * after the help display.
 */
#include "fields/edit_field.h"

#include <gtest/gtest.h>

#include <fstream>

#include "field_test_support.h"
#include "fields/field_kinds.h"
#include "help/help.h"
#include "platform/cp437.h"

namespace {

constexpr uint8_t TextKind = static_cast<uint8_t>(FieldKind::Text);

// Prompt "Nr:" from column 5 of row 3: the field starts in column 9.
constexpr uint8_t PromptColumn = 5;
constexpr uint8_t FieldRow = 3;
constexpr int FieldColumn = 9;

struct KeyCase {
  const char* Name;
  std::string Start;
  bool CursorAtStart;
  uint8_t Width;
  bool StayOpenWhenFull;
  std::string Keys;
  std::string Result;
  // Counted from 0 at the first cell of the field, so a value equal to the text length means the
  // cursor stands behind the text.
  int Cursor;
  // Code left in exitKey. Enter gives 13, and so does a field that closes by itself when full.
  uint8_t Exit;
  int Beeps;
};

TEST(EditFieldTest, EditingKeys) {
  const std::string a31(31, 'a');
  // Exit codes share their numbers with characters of the code page: ñ is byte 164, the code of
  // ESC, and á is byte 160, the code of Down, so typing them ends the field. Other high bytes,
  // such as 156 and 225, are stored as text. The result with a zero byte is built with an explicit
  // length, since a plain literal would end at the zero. With StayOpenWhenFull false, only a
  // character that makes the text grow to the full width ends the field; overwriting in a full one
  // does not.
  const KeyCase cases[] = {
      {"enter in an empty field", "", true, 10, true, Enter, "", 0, 13, 0},
      {"esc keeps the edited text", "abc", false, 10, true, Backspace + Esc, "ab", 2, 164, 0},
      {"f1", "ab", true, 10, true, F1, "ab", 0, 250, 0},
      {"f10", "ab", true, 10, true, Ext(68), "ab", 0, 241, 0},
      {"shift+f1", "", true, 10, true, Ext(84), "", 0, 240, 0},
      {"up", "ab", false, 10, true, Up, "ab", 2, 161, 0},
      {"down", "", true, 10, true, Down, "", 0, 160, 0},
      {"pgup", "", true, 10, true, PgUp, "", 0, 172, 0},
      {"pgdn", "", true, 10, true, PgDn, "", 0, 170, 0},
      {"ctrl+left", "", true, 10, true, Ext(115), "", 0, 169, 0},
      {"ctrl+home", "", true, 10, true, Ext(119), "", 0, 157, 0},
      {"alt+x", "", true, 10, true, Ext(45), "", 0, 189, 0},
      {"alt+0", "", true, 10, true, Ext(129), "", 0, 174, 0},
      {"typed ñ acts as esc", "ab", false, 10, true, "\xa4", "ab", 2, 164, 0},
      {"typed á acts as down", "ab", false, 10, true, "\xa0", "ab", 2, 160, 0},
      {"home", "abc", false, 10, true, Home + "z" + Enter, "zbc", 1, 13, 0},
      {"end", "abc", true, 10, true, End + "d" + Enter, "abcd", 4, 13, 0},
      {"left at the start sounds", "abc", true, 10, true, Left + Enter, "abc", 0, 13, 1},
      {"right at the end sounds each time", "abc", false, 10, true, Right + Right + Enter, "abc", 3,
       13, 2},
      {"left and overwrite", "abc", false, 10, true, Left + Left + "z" + Enter, "azc", 2, 13, 0},
      {"right and overwrite", "abc", true, 10, true, Right + "z" + Enter, "azc", 2, 13, 0},
      {"ins opens a blank to type into", "abc", true, 10, true, Right + Ins + "z" + Enter, "azbc",
       2, 13, 0},
      {"ins at the end", "ab", false, 10, true, Ins + Enter, "ab ", 2, 13, 0},
      {"ins in a full field", "abc", true, 3, true, Ins + Enter, "abc", 0, 13, 0},
      {"backspace behind the text", "123", false, 10, true, Backspace + Enter, "12", 2, 13, 0},
      {"backspace inside", "123", false, 10, true, Left + Backspace + Enter, "13", 1, 13, 0},
      {"backspace at the start", "123", true, 10, true, Backspace + Enter, "123", 0, 13, 0},
      {"del on the 1", "123", true, 10, true, Del + Enter, "23", 0, 13, 0},
      {"del at the end", "123", false, 10, true, Del + Enter, "123", 3, 13, 0},
      {"ctrl+t on the 2", "123", true, 10, true, Right + CtrlT + Enter, "1", 1, 13, 0},
      {"ctrl+y", "123", false, 10, true, CtrlY + "4" + Enter, "4", 1, 13, 0},
      {"33rd character dropped", a31, false, 32, true, "bc" + Enter, a31 + "b", 32, 13, 0},
      {"automatic end", "", true, 3, false, "abc", "abc", 3, 13, 0},
      {"automatic end after a start text", "ab", false, 3, false, "c", "abc", 3, 13, 0},
      {"overwriting a full text does not end", "abc", true, 3, false, "xy" + Enter, "xyc", 2, 13,
       0},
      {"typing in a full field", "abc", false, 3, false, "d" + Enter, "abc", 3, 13, 0},
      {"unlisted key typed as 0, tab as 9", "", true, 10, true, Ext(15) + "\t" + Enter,
       std::string("\0\t", 2), 2, 13, 0},
      {"control characters, x and X", "", true, 10, true, "\x01\x1f" + std::string("xX") + Enter,
       "\x01\x1fxX", 4, 13, 0},
      {"ß, 156 and 251 to 255 typed", "", true, 10, true, "\xe1\x9c\xfb\xff" + Enter,
       "\xe1\x9c\xfb\xff", 4, 13, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FreshScreen(c.Name);
    // The dots make every painted cell visible, so the row comparison below can tell a blank
    // written by the field from a cell it left alone.
    FillRow(1, FieldRow, 80, '.');
    HeadlessSetKeys(c.Keys);
    uint8_t exitKey = 0;
    const Text result =
        EditField(PromptColumn, FieldRow, c.Width, TextKind, c.CursorAtStart, false,
                  c.StayOpenWhenFull, MakeText("Nr:"), MakeText(c.Start), Text{}, exitKey);
    EXPECT_EQ(TextView(result), c.Result);
    EXPECT_EQ(ConsoleWhereX(), FieldColumn + c.Cursor);
    EXPECT_EQ(ConsoleWhereY(), FieldRow);
    EXPECT_EQ(exitKey, c.Exit);
    EXPECT_EQ(HeadlessBeepCount(), c.Beeps);
    // An automatic end has no closing key in its script, so zero keys left also shows that the
    // field did not close too early.
    EXPECT_EQ(HeadlessKeysLeft(), 0u);
    // The screen shows the text as stored, control characters as cells; the
    // column between prompt and field and the cell behind the field stay.
    const std::string row = CellBytes(PromptColumn - 1, FieldRow, c.Width + 6);
    EXPECT_EQ(row.substr(0, 5), ".Nr:.");
    EXPECT_EQ(row.substr(5), Padded(c.Result, c.Width) + '.');
  }
}

TEST(EditFieldTest, NumberFieldOfTheCalculator) {
  // The prompt has 29 characters and fills columns 5 to 33. Column 34 is the gap, the 32 cells of
  // the field run from 35 to 66, and 14 dots remain up to column 80.
  FreshScreen("number field");
  FillRow(1, 3, 80, '.');
  HeadlessSetKeys("10311x\r");
  const Text result = EditField(5, 3, 32, TextKind, true, false, true,
                                Cp("Seriennummer ohne Prüfziffer:"), Text{}, Text{}, ExitKey);
  EXPECT_EQ(TextView(result), "10311x");
  EXPECT_EQ(ExitKey, 13);
  EXPECT_EQ(HeadlessRowText(3), "....Seriennummer ohne Prüfziffer:.10311x" + std::string(26, ' ') +
                                    std::string(14, '.'));
}

TEST(EditFieldTest, WidthBeyondATextIsCut) {
  FreshScreen("width 200");
  // One letter more than a text can hold: the 80th is dropped, and because the field stays open
  // when full, Enter is still needed to end it.
  HeadlessSetKeys(std::string(80, 'a') + Enter);
  uint8_t exitKey = 0;
  const Text result =
      EditField(1, 1, 200, TextKind, true, false, true, Text{}, Text{}, Text{}, exitKey);
  EXPECT_EQ(TextView(result), std::string(79, 'a'));
  EXPECT_EQ(exitKey, 13);
}

TEST(EditFieldTest, HintOnLine25WhileOpen) {
  // The hint is centred: the column is (80 - length) / 2 rounded down, so 11 characters start at
  // 34. For 79 characters that would be 0, and the column is held at 1.
  const struct {
    int Length;
    int Column;
  } cases[] = {{10, 35}, {11, 34}, {78, 1}, {79, 1}};
  for (const auto& c : cases) {
    const std::string name = "hint of " + std::to_string(c.Length);
    SCOPED_TRACE(name);
    FreshScreen(name);
    FillRow(1, 25, 80, '#');
    const std::string hint(static_cast<size_t>(c.Length), 'h');
    std::string rowOpen, attributesOpen;
    HeadlessSetKeys("a" + Enter);
    // One key left means that the a has been handled and Enter is still unread, so the field is
    // open when the row is copied.
    LookBefore(1, [&] {
      rowOpen = CellBytes(1, 25, 80);
      for (int col = c.Column; col < c.Column + c.Length; ++col) {
        attributesOpen += static_cast<char>(CellAttribute(col, 25));
      }
    });
    uint8_t exitKey = 0;
    EditField(PromptColumn, FieldRow, 10, TextKind, true, false, true, MakeText("Nr:"), Text{},
              MakeText(hint), exitKey);
    // The expected row is always 80 cells: for 10 characters, 34 blanks and then the hint padded
    // to 46. A # left anywhere would show that the line was not cleared.
    EXPECT_EQ(rowOpen, std::string(static_cast<size_t>(c.Column - 1), ' ') +
                           Padded(hint, static_cast<size_t>(81 - c.Column)));
    EXPECT_EQ(attributesOpen, std::string(static_cast<size_t>(c.Length), '\x0e'));
    EXPECT_TRUE(AllLooksRan());
    // Closing blanks the hint line; the former contents are not brought back.
    EXPECT_EQ(CellBytes(1, 25, 80), std::string(80, ' '));
    EXPECT_EQ(Console.Attribute, 0x0F);
  }
}

TEST(EditFieldTest, HighlightWhileOpenNormalColoursAfter) {
  const struct {
    bool Highlight;
    uint8_t OpenAttribute;
  } cases[] = {{true, 0x70}, {false, 0x0F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Highlight ? "highlight" : "plain");
    FreshScreen(c.Highlight ? "highlight" : "plain");
    std::string open;
    HeadlessSetKeys("d" + Enter);
    LookBefore(1, [&] {
      for (int col = FieldColumn; col < FieldColumn + 5; ++col) {
        open += static_cast<char>(CellAttribute(col, FieldRow));
      }
    });
    uint8_t exitKey = 0;
    EditField(PromptColumn, FieldRow, 5, TextKind, false, c.Highlight, true, MakeText("Nr:"),
              MakeText("abc"), Text{}, exitKey);
    EXPECT_TRUE(AllLooksRan());
    // The typed d shows in the field's colours like the rest of it.
    EXPECT_EQ(open, std::string(5, static_cast<char>(c.OpenAttribute)));
    EXPECT_EQ(CellBytes(FieldColumn, FieldRow, 5), "abcd ");
    // The loop starts at the prompt, so that a colour left behind in the prompt or in the gap is
    // found too.
    for (int col = PromptColumn; col < FieldColumn + 5; ++col) {
      EXPECT_EQ(CellAttribute(col, FieldRow), 0x0F) << "column " << col;
    }
    EXPECT_EQ(Console.Attribute, 0x0F);
  }
}

// What a help display must give back when it closes.
struct View {
  std::string Screen, Attributes;
  WindowRect Window;
  uint8_t Column, Row, Attribute;
  bool CursorShown;
};

View TakeView() {
  // The values fill View by position. Column, Row and Attribute share one type, so swapping two of
  // them would still compile.
  return {HeadlessScreenText(), HeadlessAttributeText(), CurrentWindow,          ConsoleWhereX(),
          ConsoleWhereY(),      Console.Attribute,       HeadlessCursorVisible()};
}

// A member added to View stays unchecked until it is compared here as well.
void ExpectSameView(const View& a, const View& b) {
  EXPECT_EQ(a.Screen, b.Screen);
  EXPECT_EQ(a.Attributes, b.Attributes);
  EXPECT_EQ(a.Window.Left, b.Window.Left);
  EXPECT_EQ(a.Window.Top, b.Window.Top);
  EXPECT_EQ(a.Window.Right, b.Window.Right);
  EXPECT_EQ(a.Window.Bottom, b.Window.Bottom);
  EXPECT_EQ(a.Column, b.Column);
  EXPECT_EQ(a.Row, b.Row);
  EXPECT_EQ(a.Attribute, b.Attribute);
  EXPECT_EQ(a.CursorShown, b.CursorShown);
}

// Call it after FreshScreen. The name and the cleared flag must be in place before HelpInit runs,
// which is why it comes last.
void UseHelpFile(const std::string& path) {
  HelpFileName = path;
  HelpFileAssigned = false;
  HelpInit();
}

// Writes a help file with the one topic the field asks for: its name, the window corners, two more
// lines and six lines of text. Binary mode keeps the \r\n endings as written on every platform.
// The stream closes when the function returns, so the file is complete before a test opens it.
std::string WriteHelpFixture() {
  const std::string path = ::testing::TempDir() + "field_help_SysHelp.Hlp";
  std::ofstream out(path, std::ios::binary);
  out << "Kommentar\r\n#HilfeEingabefeld\r\n10 5 70 14\r\nHilfe\r\nESC\r\n";
  for (int n = 1; n <= 6; ++n) {
    out << "Zeile " << n << "\r\n";
  }
  out << "#end\r\n";
  return path;
}

// Alt+H with the cursor on the b of abc; inside the help a stray q, then ESC;
// back in the field z overwrites the b.
void RunFieldHelp(bool highlight, const std::function<void()>& lookInside, int beeps) {
  const std::string inside = "q" + Esc;
  const std::string after = "z" + Enter;
  View before{}, back{};
  HeadlessSetKeys(Right + AltH + inside + after);
  // Looks are placed by unread bytes, and an extended key counts as two. Of the 8 bytes queued, 6
  // are left before Alt+H, 4 once the help is open and 2 when the field has the keyboard again.
  LookBefore(AltH.size() + inside.size() + after.size(), [&] { before = TakeView(); });
  LookBefore(inside.size() + after.size(), lookInside);
  LookBefore(after.size(), [&] { back = TakeView(); });
  uint8_t exitKey = 0;
  const Text result = EditField(PromptColumn, FieldRow, 10, TextKind, true, highlight, true,
                                MakeText("Nr:"), MakeText("abc"), Text{}, exitKey);
  EXPECT_TRUE(AllLooksRan());
  ExpectSameView(before, back);
  EXPECT_EQ(back.Column, FieldColumn + 1);
  EXPECT_EQ(back.Attribute, highlight ? 0x70 : 0x0F);
  EXPECT_EQ(TextView(result), "azc");
  // An ESC that got through to the field would end it with 164; 13 shows that the help display
  // consumed it.
  EXPECT_EQ(exitKey, 13);
  EXPECT_EQ(HeadlessBeepCount(), beeps);
}

TEST(FieldHelpTest, WithoutHelpFileTheMessageAndBackToTheField) {
  // Both colourings run because the help has to give back the attribute in use, 0x70 or 0x0F, and
  // not a fixed one.
  for (bool highlight : {false, true}) {
    SCOPED_TRACE(highlight ? "highlight" : "plain");
    FreshScreen("no help file");
    UseHelpFile(::testing::TempDir() + "no_such_dir/SysHelp.Hlp");
    RunFieldHelp(
        highlight,
        [] {
          EXPECT_NE(HeadlessRowText(24).find("Hilfesystem nicht initialisiert!"),
                    std::string::npos);
        },
        1);
  }
}

TEST(FieldHelpTest, TopicWithTheArrowsWrittenOverIt) {
  const std::string path = WriteHelpFixture();
  for (bool highlight : {false, true}) {
    SCOPED_TRACE(highlight ? "highlight" : "plain");
    FreshScreen("help topic");
    UseHelpFile(path);
    RunFieldHelp(
        highlight,
        [] {
          // Window 10,5 to 70,14: the text starts at column 11 of row 6.
          EXPECT_EQ(CellChar(10, 5), 0xC9);
          EXPECT_EQ(CellBytes(11, 6, 7), "Zeile 1");
          EXPECT_EQ(CellBytes(11, 7, 7), "Ze"
                                         "\x1a"
                                         "le 2");
          for (int row = 7; row <= 10; ++row) {
            EXPECT_EQ(CellChar(13, row), "\x1a\x1b\x18\x19"[row - 7]) << "row " << row;
          }
          EXPECT_EQ(CellBytes(11, 11, 7), "Zeile 6");
          // While the help is open, the current window is the area inside the frame, one cell in
          // from the corner at 10,5.
          EXPECT_EQ(CurrentWindow.Left, 11);
          EXPECT_EQ(CurrentWindow.Top, 6);
          EXPECT_FALSE(HeadlessCursorVisible());
        },
        0);
  }
}

} // namespace
