// The check-digit arithmetic on the number state, piece by piece.

#include <gtest/gtest.h>

#include "calculator/number_state.h"
#include "calculator_support.h"
#include "platform/cp437.h"
#include "screen/save_stack.h"

namespace {

// Sets text, length and weights only. The digits are not read here, so a test calls ReadDigits or
// ComputeCheckDigit afterwards.
void LoadNumber(const std::string& number, bool locomotive) {
  NumberState.NumberText = MakeText(number);
  NumberState.NumberLength = static_cast<int16_t>(number.size());
  NumberState.IsLocomotive = locomotive ? 1 : 0;
  if (locomotive) {
    SetLocomotiveWeights();
  } else {
    SetWagonWeights();
  }
}

TEST(DigitSum, ReducesEveryDoubledDigit) {
  // The digits of the product are added: 2 x 5 = 10 gives 1, and 2 x 9 = 18 gives 9.
  const int16_t expected[] = {1, 3, 5, 7, 9};
  for (int16_t d = 5; d <= 9; ++d) {
    EXPECT_EQ(DigitSum(static_cast<int16_t>(2 * d)), expected[d - 5]) << "2 x " << d;
  }
  EXPECT_EQ(DigitSum(9), 9);
  EXPECT_EQ(DigitSum(0), 0);
}

TEST(NextTen, IsStrictlyAboveTheSum) {
  struct Case {
    int16_t Sum, Next;
  };
  // 20 leads to 30, not to itself. A check digit taken as the difference would then be 10, which
  // is why multiples of ten get their own case further down.
  for (const Case& c : {Case{0, 10}, Case{13, 20}, Case{19, 20}, Case{20, 30}, Case{99, 100}}) {
    EXPECT_EQ(NextTen(c.Sum), c.Next) << c.Sum;
  }
}

// Positions count from 1. With 6 locomotive digits and 11 wagon digits, the last position has
// weight 2 in both schemes.
TEST(Weights, LocomotiveDoublesEvenPositionsWagonOdd) {
  FreshMachine();
  LoadNumber("123456", true);
  for (int16_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(NumberState.Weight[i], i % 2 == 0 ? 2 : 1) << "locomotive position " << i;
  }
  LoadNumber("12345678901", false);
  for (int16_t i = 1; i <= 11; ++i) {
    EXPECT_EQ(NumberState.Weight[i], i % 2 == 1 ? 2 : 1) << "wagon position " << i;
  }
}

TEST(WeightedSum, ReducesProductsAboveNine) {
  FreshMachine();
  LoadNumber("1234567", false);
  ReadDigits();
  EXPECT_EQ(WeightedSum(), 26);
  // Weights 2 1 2 1 2 1 2 apply. Position 5 is 10, reduced to 1, and position 7 is 14, reduced to
  // 5; the sum is 2 + 2 + 6 + 4 + 1 + 6 + 5 = 26.
  const int16_t products[] = {2, 2, 6, 4, 1, 6, 5};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(NumberState.Product[i], products[i - 1]) << "position " << i;
  }
}

TEST(ComputeCheckDigit, CompleteNumbers) {
  struct Case {
    const char* Number;
    bool Locomotive;
    const char* Check;
  };
  // The check digit is what the sum lacks to the next ten: 103113 gives 1 + 0 + 3 + 2 + 1 + 6 =
  // 13, and 20 - 13 = 7.
  const Case cases[] = {
      {"103113", true, "7"},       // sum 13
      {"1234567", false, "4"},     // sum 26, 10 became 1 and 14 became 5
      {"530052", true, "0"},       // sum 20: a multiple of ten gives 0, not 10
      {"12345678901", false, "5"}, // sum 45
      {"000000", true, "0"},       {"999999", true, "6"}, // 9 under both weights: sum 54
  };
  for (const Case& c : cases) {
    FreshMachine();
    LoadNumber(c.Number, c.Locomotive);
    ComputeCheckDigit();
    EXPECT_EQ(AsString(NumberState.CheckText), c.Check) << c.Number;
    EXPECT_EQ(AsString(NumberState.NumberText), c.Number);
    // A beep would mean that an error box had come up.
    EXPECT_EQ(HeadlessBeepCount(), 0) << c.Number;
  }
}

TEST(ComputeCheckDigit, SoughtPositionShowsError31AndQuestionMark) {
  FreshMachine();
  LoadNumber("10311x", true);
  static std::string boxRow;
  // The box is gone once ComputeCheckDigit returns, so its row is copied while it waits for a key.
  // The string is static because a lambda without captures can still use it.
  HeadlessOnKeyRead = [] { boxRow = HeadlessRowText(24); };
  HeadlessSetKeys("a" + keys::Enter + keys::Esc); // only ESC closes the box
  ComputeCheckDigit();
  // The hook outlives this test unless it is removed, and would go on writing to boxRow.
  HeadlessOnKeyRead = nullptr;
  EXPECT_NE(boxRow.find("31: PZ kann nur mit vollstängiger StammNr. berechnet werden!"),
            std::string::npos)
      << boxRow;
  EXPECT_EQ(AsString(NumberState.CheckText), "?");
  EXPECT_EQ(AsString(NumberState.NumberText), "10311x");
  EXPECT_EQ(HeadlessBeepCount(), 1);
  // No key left over shows that the letter and Enter were consumed without closing the box.
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  // The error number has been taken and the screen copy popped again.
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_EQ(ScreenDepth, 0);
  EXPECT_EQ(HeadlessRowText(24), std::string(80, ' ')) << "the box leaves no trace";
}

TEST(ReadDigits, NonDigitsReadAsZeroStrictReaderStopsAtTheFirst) {
  FreshMachine();
  LoadNumber("12x 56", true);
  ReadDigits();
  const int16_t read[] = {1, 2, 0, 0, 5, 6};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(NumberState.Digit[i], read[i - 1]) << "position " << i;
  }
  // The 7 is a marker: positions the strict reader does not write keep it, here from the x at
  // position 3 onward.
  for (int i = 1; i <= 6; ++i) {
    NumberState.Digit[i] = 7;
  }
  ReadDigitsStrict();
  EXPECT_EQ(ErrorCode, 31);
  const int16_t strict[] = {1, 2, 7, 7, 7, 7};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(NumberState.Digit[i], strict[i - 1]) << "position " << i;
  }
  MarkMissing();
  // The space at position 4 counts as missing just like the x.
  const int16_t missing[] = {0, 0, 1, 1, 0, 0};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(NumberState.MissingFlag[i], missing[i - 1]) << "position " << i;
  }
}

// Runs the search as the completion prepares it; returns S1.
int16_t Solve(const std::string& number, bool locomotive, const std::string& check, bool& found) {
  FreshMachine();
  LoadNumber(number, locomotive);
  NumberState.CheckText = MakeText(check);
  MarkMissing();
  ReadDigits();
  // The first sum has the sought digit as 0, so it must be taken before SetMissingToNine.
  const int16_t s1 = WeightedSum();
  SetMissingToNine();
  const int16_t s2 = WeightedSum();
  // A 9 adds 9 under either weight, since 18 reduces to 9. This holds for exactly one sought
  // position; two would add 18.
  EXPECT_EQ(s2, s1 + 9) << number;
  found = SolveMissingDigit(s1, s2);
  if (found) {
    RebuildNumberText();
  }
  return s1;
}

TEST(SolveMissingDigit, Examples) {
  struct Case {
    const char* Number;
    bool Locomotive;
    const char* Check;
    int16_t S1;
    const char* Completed;
  };
  // c is what S1 still lacks to fit the check digit. For 12x4567, S1 is 20 and check digit 4 needs
  // a sum ending in 6, so c = 6 and weight 2 gives digit 3. An odd c under weight 2 comes from a
  // reduced product: c = 1 means 10, so the digit is 5.
  const Case cases[] = {
      {"12x4567", false, "4", 20, "1234567"}, // c = 6, weight 2, even
      {"x234567", false, "5", 24, "5234567"}, // c = 1, weight 2, odd
      {"53x052", true, "0", 20, "530052"},    // first candidate matches
      {"1x3113", true, "7", 13, "103113"},    // c = 0
      {"10311x", true, "7", 7, "103113"},     // weight 2, c = 6
      {"1234567890x", false, "5", 43, "12345678901"},
  };
  for (const Case& c : cases) {
    bool found = false;
    EXPECT_EQ(Solve(c.Number, c.Locomotive, c.Check, found), c.S1) << c.Number;
    EXPECT_TRUE(found) << c.Number;
    EXPECT_EQ(AsString(NumberState.NumberText), c.Completed) << c.Number;
  }
}

// Every digit at every position of both weightings comes back from its check digit.
TEST(SolveMissingDigit, RestoresEveryDigitAtEveryPosition) {
  // The answer is unique because doubling with reduction maps 0 to 9 onto 0, 2, 4, 6, 8, 1, 3, 5,
  // 7, 9, with no value twice.
  for (bool locomotive : {true, false}) {
    const std::string base = locomotive ? "103113" : "1234567";
    for (size_t position = 0; position < base.size(); ++position) {
      for (char d = '0'; d <= '9'; ++d) {
        std::string number = base;
        number[position] = d;
        FreshMachine();
        LoadNumber(number, locomotive);
        ComputeCheckDigit();
        const std::string check = AsString(NumberState.CheckText);
        std::string sought = number;
        sought[position] = 'x';
        bool found = false;
        Solve(sought, locomotive, check, found);
        EXPECT_TRUE(found) << sought << "-" << check;
        EXPECT_EQ(AsString(NumberState.NumberText), number) << sought << "-" << check;
      }
    }
  }
}

TEST(SolveMissingDigit, CheckDigitOutsideZeroToNineWritesNothing) {
  for (const char* check : {"12", "7a", "-1"}) {
    // Starts as true, so the test fails unless the search itself reports false.
    bool found = true;
    Solve("12x4567", false, check, found);
    EXPECT_FALSE(found) << check;
    EXPECT_EQ(NumberState.Digit[3], 9) << check << ": the digit stays as the search left it";
    EXPECT_EQ(ErrorCode, 0) << check;
  }
}

} // namespace
