/*
 * Checks what each kind of field accepts when the user tries to leave it, how an accepted text is
 * rewritten, and what a refusal leaves behind. Most cases go through EditField with queued keys:
 * the typed text, the key that ends the field, and then a rescue sequence that only a refused
 * field gets to read. The number of unread keys therefore tells acceptance from refusal. The last
 * test calls ExitCheck directly, to see which ErrorCode it leaves.
 */
#include "fields/field_kinds.h"

#include <gtest/gtest.h>

#include "field_test_support.h"
#include "fields/edit_field.h"

namespace {

constexpr uint8_t Text_ = static_cast<uint8_t>(FieldKind::Text);
constexpr uint8_t Real = static_cast<uint8_t>(FieldKind::RealNumber);
constexpr uint8_t Integer = static_cast<uint8_t>(FieldKind::IntegerNumber);
constexpr uint8_t Date = static_cast<uint8_t>(FieldKind::Date);
constexpr uint8_t Time = static_cast<uint8_t>(FieldKind::Time);
constexpr uint8_t YesNo = static_cast<uint8_t>(FieldKind::YesNo);

// Prompt "F:" from column 5 of row 3: the field starts in column 8.
constexpr int FieldColumn = 8;
// Asked for in every case, but date, time and yes/no fields use widths of their own.
constexpr uint8_t PassedWidth = 10;

struct EndKey {
  std::string Bytes;
  uint8_t Code;
  bool Automatic; // no key: the field is full and stayOpenWhenFull is false
};
const EndKey ByEnter{Enter, 13, false};
const EndKey ByEsc{Esc, 164, false};
const EndKey ByUp{Up, 161, false};
const EndKey ByFilling{"", 13, true};

// A text every kind accepts, to leave a field after a refusal.
std::string AcceptableText(uint8_t kind) {
  // The date, time and yes/no texts fill their fields exactly. That matters after a refused
  // automatic end, where no Enter follows and only filling the field again can close it.
  switch (kind) {
  case Real:
  case Integer:
    return "1";
  case Date:
    return "01.01.2000";
  case Time:
    return "12:00:00";
  case YesNo:
    return "J";
  default:
    return "t";
  }
}

size_t KindWidth(uint8_t kind) {
  // Indexed by the number of the kind, so the order must match the values of FieldKind. Numbers
  // from 6 up behave like text and keep the width passed in.
  const size_t widths[] = {PassedWidth, PassedWidth, PassedWidth, 10, 8, 1};
  return kind < 6 ? widths[kind] : PassedWidth;
}

struct KindCase {
  uint8_t Kind;
  std::string Typed;
  EndKey End;
  bool Accepted;
  std::string Result; // returned when accepted, else what the field holds after the refusal
  int Beeps;
};

TEST(FieldKindsTest, ExitChecksInTheField) {
  // ESC and Up are checked just like Enter, so a bad text cannot be left that way. Dates are read
  // by position: " 1. 2.1995" passes and is rewritten with zeros and points, while "1.2.1995" is
  // refused. 29.02.1900 fails because 1900 was no leap year, unlike 2000. Characters beyond the
  // width never arrive, which is why "01.02.19951" is a good date. A yes/no letter is made upper
  // case even when it is refused.
  const KindCase cases[] = {
      {Text_, "abc", ByEnter, true, "abc", 0},
      {Text_, "", ByEsc, true, "", 0},
      {6, "x", ByEnter, true, "x", 0},
      {255, "0123456789x", ByUp, true, "0123456789", 0},

      {Real, "12,5", ByEnter, true, "12,5", 0},
      {Real, "-.5", ByEnter, true, "-.5", 0},
      {Real, "1,5,0", ByEnter, false, "1,5,0", 1},
      {Real, "", ByEsc, false, "", 1},

      {Integer, "12", ByEnter, true, "12", 0},
      {Integer, " 1 2", ByEnter, true, " 1 2", 0},
      {Integer, "-32768", ByEnter, true, "-32768", 0},
      {Integer, "12.5", ByEnter, false, "12.5", 1},
      {Integer, "12,5", ByEnter, false, "12,5", 1},
      {Integer, "40000", ByEnter, false, "40000", 1},
      {Integer, "", ByEsc, false, "", 1},
      {Integer, "x", ByUp, false, "x", 1},

      {Date, "01.02.1995", ByEnter, true, "01.02.1995", 0},
      {Date, " 1. 2.1995", ByEnter, true, "01.02.1995", 0},
      {Date, "01-02-1995", ByEnter, true, "01.02.1995", 0},
      {Date, "01.02.19951", ByEnter, true, "01.02.1995", 0},
      {Date, "05.03.1995", ByFilling, true, "05.03.1995", 0},
      {Date, "31.12.2099", ByEnter, true, "31.12.2099", 0},
      {Date, "01.01.1900", ByEnter, true, "01.01.1900", 0},
      {Date, "29.02.2000", ByEnter, true, "29.02.2000", 0},
      {Date, "29.02.1996", ByEnter, true, "29.02.1996", 0},
      {Date, "30.04.2000", ByEnter, true, "30.04.2000", 0},
      {Date, "1.2.1995", ByEnter, false, "1.2.1995", 1},
      {Date, "01.02.95", ByEnter, false, "01.02.95", 1},
      {Date, "", ByEnter, false, "", 1},
      {Date, "32.01.1995", ByEnter, false, "32.01.1995", 1},
      {Date, "01.13.1995", ByEnter, false, "01.13.1995", 1},
      {Date, "31.02.1995", ByEnter, false, "31.02.1995", 1},
      {Date, "29.02.1900", ByEnter, false, "29.02.1900", 1},
      {Date, "31.04.2000", ByEnter, false, "31.04.2000", 1},
      {Date, "31.02.1995", ByEsc, false, "31.02.1995", 1},
      {Date, "31.02.1995", ByFilling, false, "31.02.1995", 1},

      {Time, "12:30:00", ByEnter, true, "12:30:00", 0},
      {Time, "00:00:00", ByEnter, true, "00:00:00", 0},
      {Time, "23:59:59", ByFilling, true, "23:59:59", 0},
      {Time, " 9:30:00", ByEnter, true, "09:30:00", 0},
      {Time, "12:30:001", ByEsc, true, "12:30:00", 0},
      {Time, "24:00:00", ByEnter, false, "24:00:00", 1},
      {Time, "12:60:00", ByEnter, false, "12:60:00", 1},
      {Time, "12:30:60", ByEnter, false, "12:30:60", 1},
      {Time, "-1:00:00", ByEnter, false, "-1:00:00", 1},
      {Time, "1x:30:00", ByEnter, false, "1x:30:00", 1},
      {Time, "12:3x:00", ByEnter, false, "12:3x:00", 1},
      {Time, "12:30", ByEnter, false, "12:30", 1},
      {Time, "", ByEnter, false, "", 1},
      {Time, "24:00:00", ByEsc, false, "24:00:00", 1},

      {YesNo, "j", ByEnter, true, "J", 0},
      {YesNo, "n", ByEnter, true, "N", 0},
      {YesNo, "N", ByFilling, true, "N", 0},
      {YesNo, "ja", ByEnter, true, "J", 0},
      {YesNo, "y", ByEnter, false, "Y", 1},
      {YesNo, "", ByEnter, false, "", 1},
      {YesNo, "y", ByEsc, false, "Y", 1},
  };
  for (const KindCase& c : cases) {
    const std::string name = "kind " + std::to_string(c.Kind) + " \"" + c.Typed + "\"";
    SCOPED_TRACE(name);
    FreshScreen(name);
    const size_t width = KindWidth(c.Kind);
    const bool stayOpen = !c.End.Automatic;
    const std::string fix = AcceptableText(c.Kind);
    // After a refusal: Del at the end only draws the field, which shows what the
    // check left in it; then the field is left with an acceptable text.
    const std::string leave = CtrlY + fix + (stayOpen ? Enter : "");
    const std::string afterEnd = Del + leave;
    HeadlessSetKeys(c.Typed + c.End.Bytes + afterEnd);

    uint8_t exitKey = 0;
    std::string held;
    uint8_t heldExitKey = 0;
    // No beep count can be -1, so a refusal whose look never ran fails the comparison below.
    int heldBeeps = -1;
    // The look runs after Del has redrawn the field and before Ctrl+Y clears it. If the text is
    // accepted it never runs and stays pending until the next FreshScreen drops it, so AllLooksRan
    // is not asked here.
    LookBefore(leave.size(), [&] {
      held = CellBytes(FieldColumn, 3, static_cast<int>(width));
      heldExitKey = exitKey;
      heldBeeps = HeadlessBeepCount();
    });
    const Text result = EditField(5, 3, PassedWidth, c.Kind, true, false, stayOpen, MakeText("F:"),
                                  Text{}, Text{}, exitKey);

    // An accepted text ends the field with the whole rescue sequence unread. For the integer 12
    // that is 5 bytes: two for Del, then Ctrl+Y, the 1 and Enter. A refused field reads them all.
    const bool accepted = HeadlessKeysLeft() == afterEnd.size();
    EXPECT_EQ(accepted, c.Accepted);
    if (accepted) {
      EXPECT_EQ(TextView(result), c.Result);
      EXPECT_EQ(exitKey, c.End.Code);
      EXPECT_EQ(HeadlessBeepCount(), c.Beeps);
    } else {
      EXPECT_EQ(held, Padded(c.Result, width));
      // A refused key stays in exitKey until another key ends the field.
      EXPECT_EQ(heldExitKey, c.End.Code);
      EXPECT_EQ(heldBeeps, c.Beeps);
      EXPECT_EQ(TextView(result), fix);
      EXPECT_EQ(HeadlessKeysLeft(), 0u);
      // The same count as right after the refusal: leaving with the acceptable text adds no beep.
      EXPECT_EQ(HeadlessBeepCount(), c.Beeps);
    }
  }
}

TEST(FieldKindsTest, OnlyAHighlightedFieldShowsTheRewrittenDate) {
  const struct {
    bool Highlight;
    std::string Shown;
  } cases[] = {{true, "01.02.1995"}, {false, " 1. 2.1995"}};
  // The returned date is rewritten in both cases; only the cells differ, and without highlighting
  // they keep what was typed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Highlight ? "highlight" : "plain");
    FreshScreen(c.Highlight ? "highlight" : "plain");
    HeadlessSetKeys(" 1. 2.1995" + Enter);
    uint8_t exitKey = 0;
    const Text result = EditField(5, 3, PassedWidth, Date, true, c.Highlight, true, MakeText("F:"),
                                  Text{}, Text{}, exitKey);
    EXPECT_EQ(TextView(result), "01.02.1995");
    EXPECT_EQ(CellBytes(FieldColumn, 3, 10), c.Shown);
  }
}

// The number kinds and the time take the codes of their conversions; a date
// leaves the code of its last part for the next reader.
TEST(FieldKindsTest, ErrorCodeAfterTheCheck) {
  // 20 is the code of a failed whole number, here from the year 19x5. The date 1.2.1995 is refused
  // as well, yet leaves 0, so the code does not tell whether a date was accepted.
  const struct {
    uint8_t Kind;
    const char* Typed;
    uint8_t CodeAfter;
  } cases[] = {
      {Real, "x", 0},           {Integer, "x", 0},     {Time, "xx:00:00", 0},
      {Date, "01.02.19x5", 20}, {Date, "1.2.1995", 0}, {Date, "01.02.1995", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    ErrorCode = 0;
    Text text = MakeText(c.Typed);
    ExitCheck(c.Kind, text);
    EXPECT_EQ(ErrorCode, c.CodeAfter);
  }
}

} // namespace
