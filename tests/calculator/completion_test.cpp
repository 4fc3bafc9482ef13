// Classification by length and completion of a number, run in-process on the
// start screen with the keys that its error boxes and the traction list need.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calculator/completion.h"
#include "calculator/dialogue.h"
#include "calculator_support.h"
#include "platform/cp437.h"
#include "screen/save_stack.h"

namespace {

std::vector<std::string> Snapshots;

void TakeSnapshot() {
  Snapshots.push_back(HeadlessScreenText());
}

// The status window's row without its frame and blanks.
std::string StatusLine() {
  std::string row = HeadlessRowText(24);
  const std::string bar = "│";
  for (size_t p; (p = row.find(bar)) != std::string::npos;) {
    row.erase(p, bar.size());
  }
  const size_t first = row.find_first_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
}

bool SeenOnScreen(const std::string& text) {
  for (const std::string& screen : Snapshots) {
    if (screen.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void Complete(const std::string& number, const std::string& check, const std::string& keys) {
  MachineAtStartScreen();
  NumberState.NumberText = MakeText(number);
  NumberState.CheckText = MakeText(check);
  Snapshots.clear();
  HeadlessOnKeyRead = TakeSnapshot;
  HeadlessSetKeys(keys);
  DispatchByLength();
  HeadlessOnKeyRead = nullptr;
}

const std::string Esc = keys::Esc;
const std::string Pick2 = keys::Down + keys::Enter; // "1 Elektro-Lok"
const std::string Error31 = "31: PZ kann nur mit vollstängiger StammNr. berechnet werden!";
const std::string Error32 = "32: Momentan kann nur eine Fehlstelle berechnet werden !";
const std::string Lok = "Berechne LOK Nummer.";
const std::string GWagen = "Berechne G-Wagen-Nummer.";
const std::string PWagen = "Berechne P-Wagen-Nummer.";

struct CompletionCase {
  const char* Name;
  std::string Number, Check, Keys;
  std::string ShownNumber, ShownCheck, Kind, Status, Message;
  int16_t Traction;
};

const CompletionCase CompletionCases[] = {
    // sought, check given -> outcome
    {"complete, no check: computed", "103113", "", "", "103113", "7", "LOK-", Lok, "", 0},
    {"complete, check given: nothing", "103113", "7", "", "103113", "7", "LOK-", Lok, "", 0},
    {"complete, wrong check: unchanged", "103113", "3", "", "103113", "3", "LOK-", Lok, "", 0},
    {"one sought, no check: error 31", "10311x", "", Esc, "10311x", "?", "LOK-", Lok, Error31, 0},
    {"one sought, check: solved", "10311x", "7", "", "103113", "7", "LOK-", Lok, "", 0},
    {"two sought, check: error 32", "12xx567", "4", Esc, "12xx567", "4", "G-Wagen-", GWagen,
     Error32, 0},
    {"two sought, no check: error 32", "12xx567", "", Esc, "12xx567", "", "G-Wagen-", GWagen,
     Error32, 0},
    {"freight wagon computed", "1234567", "", "", "1234567", "4", "G-Wagen-", GWagen, "", 0},
    {"freight wagon solved", "12x4567", "4", "", "1234567", "4", "G-Wagen-", GWagen, "", 0},
    {"freight wagon first position", "x234567", "5", "", "5234567", "5", "G-Wagen-", GWagen, "", 0},
    {"a blank is a sought position", "103 113", "", Esc, "103 113", "?", "G-Wagen-", GWagen,
     Error31, 0},
    {"blank before the check digit: not given", "12x4567", " 4", Esc, "12x4567", "?", "G-Wagen-",
     GWagen, Error31, 0},
    {"only the first character decides", "12x4567", "4 ", "", "1234567", "4 ", "G-Wagen-", GWagen,
     "", 0},
    {"passenger coach computed", "12345678901", "", "", "12345678901", "5", "P-Wagen-", PWagen, "",
     0},
    {"passenger coach solved", "1234567890x", "5", "", "12345678901", "5", "P-Wagen-", PWagen, "",
     0},
    {"check digit 12: number unchanged", "12x4567", "12", "", "12x4567", "12", "G-Wagen-", GWagen,
     "", 0},
    {"check digit 7a: number unchanged", "12x4567", "7a", "", "12x4567", "7a", "G-Wagen-", GWagen,
     "", 0},
    // invalid lengths: nothing computed, no status text
    {"empty", "", "", "", "", "", "Ungültige-", "", "", 0},
    {"length 5", "10311", "", "", "10311", "", "Ungültige-", "", "", 0},
    {"length 8", "1x345678", "3", "", "1x345678", "3", "Ungültige-", "", "", 0},
    {"length 10", "1234567890", "", "", "1234567890", "", "Ungültige-", "", "", 0},
    {"length 12", "123456789012", "9", "", "123456789012", "9", "Ungültige-", "", "", 0},
    // the traction list for a locomotive whose first digit is sought
    {"traction, no check", "x03113", "", Pick2, "103113", "7", "LOK-", Lok, "", 2},
    {"traction, check kept as typed", "x03113", "7", keys::End + keys::Enter, "903113", "7", "LOK-",
     Lok, "", 10},
    {"traction, then one sought solved", "x0x113", "7", Pick2, "103113", "7", "LOK-", Lok, "", 2},
    {"traction, then one sought: error 31", "x0x113", "", Pick2 + Esc, "10x113", "?", "LOK-", Lok,
     Error31, 2},
    {"traction, then two sought: error 32", "xxx113", "7", keys::Enter + Esc, "0xx113", "7", "LOK-",
     Lok, Error32, 1},
    {"no traction list for a wagon", "x234567", "", Esc, "x234567", "?", "G-Wagen-", GWagen,
     Error31, 0},
};

TEST(DispatchByLength, Outcomes) {
  for (const CompletionCase& c : CompletionCases) {
    SCOPED_TRACE(c.Name);
    Complete(c.Number, c.Check, c.Keys);
    EXPECT_EQ(AsString(NumberState.NumberText), c.ShownNumber);
    EXPECT_EQ(AsString(NumberState.CheckText), c.ShownCheck);
    EXPECT_EQ(AsString(NumberState.KindText), c.Kind);
    EXPECT_EQ(NumberState.NumberLength, static_cast<int16_t>(c.Number.size()));
    EXPECT_EQ(NumberState.TractionChoice, c.Traction);
    EXPECT_EQ(StatusLine(), c.Status);
    EXPECT_EQ(HeadlessBeepCount(), c.Message.empty() ? 0 : 1);
    if (!c.Message.empty()) {
      EXPECT_TRUE(SeenOnScreen(c.Message));
    }
    EXPECT_EQ(HeadlessKeysLeft(), 0u) << "every key given was read";
    EXPECT_EQ(ScreenDepth, 0);
    EXPECT_EQ(ErrorCode, 0);
  }
}

TEST(DispatchByLength, InvalidLengthLeavesTheKindFlag) {
  for (uint8_t before : {0, 1}) {
    MachineAtStartScreen();
    NumberState.IsLocomotive = before;
    NumberState.NumberText = MakeText("12345678");
    DispatchByLength();
    EXPECT_EQ(NumberState.IsLocomotive, before);
  }
  Complete("1234567", "", "");
  EXPECT_EQ(NumberState.IsLocomotive, 0);
  Complete("103113", "", "");
  EXPECT_EQ(NumberState.IsLocomotive, 1);
}

TEST(ChooseTractionType, ListOverTheWorkAreaThenTheScreenComesBack) {
  MachineAtStartScreen();
  WriteAt(5, 3, MakeText("under the list"));
  const std::string before = HeadlessScreenText();
  NumberState.NumberText = MakeText("x03113");
  NumberState.NumberLength = 6;
  NumberState.MissingFlag[1] = 1;
  Snapshots.clear();
  HeadlessOnKeyRead = TakeSnapshot;
  HeadlessSetKeys(keys::Down + keys::Enter);
  ChooseTractionType();
  HeadlessOnKeyRead = nullptr;
  ASSERT_FALSE(Snapshots.empty());
  // At the first key read the list covers the work area.
  const std::string& list = Snapshots.front();
  EXPECT_NE(list.find("\n┌────────────────────────────────Traktionsart─"), std::string::npos)
      << list;
  EXPECT_NE(list.find("│0 Dampf-Lok"), std::string::npos);
  EXPECT_NE(list.find("│9 Steuerwagen für VT"), std::string::npos);
  EXPECT_EQ(list.find("under the list"), std::string::npos);
  EXPECT_EQ(HeadlessScreenText(), before);
  EXPECT_EQ(AsString(NumberState.NumberText), "103113");
  EXPECT_EQ(NumberState.MissingFlag[1], 0);
  EXPECT_EQ(NumberState.TractionChoice, 2);
  EXPECT_EQ(ScreenDepth, 0);
}

// An independent computation: weight 2 on even positions of a locomotive
// number, odd positions of a wagon number; a doubled digit above 9 loses 9.
char IndependentCheckDigit(const std::string& number) {
  const bool locomotive = number.size() == 6;
  int sum = 0;
  for (size_t i = 0; i < number.size(); ++i) {
    const bool even = (i + 1) % 2 == 0;
    int value = number[i] - '0';
    if (even == locomotive) {
      value *= 2;
      if (value > 9) {
        value -= 9;
      }
    }
    sum += value;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

TEST(Completion, RandomNumbersAgreeWithAnIndependentComputation) {
  std::mt19937 random(20250128);
  for (size_t length : {6u, 7u, 11u}) {
    for (int round = 0; round < 150; ++round) {
      std::string number;
      for (size_t i = 0; i < length; ++i) {
        number += static_cast<char>('0' + random() % 10);
      }
      const std::string check(1, IndependentCheckDigit(number));
      Complete(number, "", "");
      ASSERT_EQ(AsString(NumberState.CheckText), check) << number;

      const size_t sought = random() % length;
      std::string withX = number;
      withX[sought] = 'x';
      // A locomotive's first digit comes from the traction list: entry d + 1.
      std::string picks;
      if (length == 6 && sought == 0) {
        for (int d = 0; d < number[0] - '0'; ++d) {
          picks += keys::Down;
        }
        picks += keys::Enter;
      }
      Complete(withX, check, picks);
      ASSERT_EQ(AsString(NumberState.NumberText), number) << withX << "-" << check;
      ASSERT_EQ(AsString(NumberState.CheckText), check);
    }
  }
}

} // namespace
