/*
 * Checks the conversions between texts and numbers, along with the range, digit and blank helpers.
 * A result comes back as the value of the call, while a failure goes into the global ErrorCode: 0
 * for success, 20 for a refused whole number, 21 for a refused decimal one. As that global
 * outlives a call, the fixture clears it before each test. The tables of the reading functions
 * preset it to 99, which no case expects, so a call that leaves it unwritten fails even where the
 * text is good.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/conversions.h"
#include "screen/error_code.h"

namespace {

class ConversionsTest : public ::testing::Test {
protected:
  void SetUp() override { ErrorCode = 0; }
};

std::string Str(const Text& t) {
  return std::string(TextView(t));
}

TEST_F(ConversionsTest, RangeTestsIncludeBothBoundsAndAreSigned) {
  // With Lo above Hi the range is empty, so 1..0 holds neither 0 nor 1. The negative bounds catch
  // an unsigned comparison, where -5 would turn into 65531.
  const struct {
    int16_t Lo, Hi, Value;
    bool In;
  } cases[] = {
      {1, 0, 0, false},  {1, 0, 1, false},   {-5, 5, -5, true}, {-5, 5, 5, true},
      {-5, 5, 6, false}, {-5, 5, -6, false}, {1, 25, 0, false}, {-32768, 32767, -32768, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InRange(c.Lo, c.Hi, c.Value), c.In) << c.Lo << ".." << c.Hi << " " << c.Value;
    EXPECT_EQ(FloatInRange(c.Lo, c.Hi, c.Value), c.In) << c.Lo << ".." << c.Hi << " " << c.Value;
  }
  EXPECT_TRUE(FloatInRange(-0.5, 0.5, 0.5));
  EXPECT_FALSE(FloatInRange(-0.5, 0.5, 0.5000001));
}

TEST_F(ConversionsTest, OnlyTheTenDigitsAreDigits) {
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(IsDigit(static_cast<uint8_t>(c)), c >= '0' && c <= '9') << c;
  }
}

TEST_F(ConversionsTest, RemoveBlanksDropsOnlyTheSpaceCharacter) {
  // Code 10 goes by the input and not by the result: "" reports 10, while two blanks also shrink
  // to nothing but report 0.
  const struct {
    std::string In, Out;
    uint8_t Code;
  } cases[] = {
      {"", "", 10}, {"  ", "", 0}, {" 1 2 ", "12", 0}, {"a\tb", "a\tb", 0}, {"abc", "abc", 0},
  };
  for (const auto& c : cases) {
    ErrorCode = 99;
    EXPECT_EQ(Str(RemoveBlanks(MakeText(c.In))), c.Out) << "[" << c.In << "]";
    EXPECT_EQ(ErrorCode, c.Code) << "[" << c.In << "]";
  }
}

TEST_F(ConversionsTest, TextToIntReadsSixteenBitWholeNumbers) {
  // An exponent is allowed and the value is cut towards zero, so 15e-1 reads as 1. A decimal mark
  // is refused even in 12.0, and 1e5 because 100000 does not fit 16 bits.
  const struct {
    std::string In;
    int16_t Value;
    uint8_t Code;
  } cases[] = {
      {" 1 2 ", 12, 0},  {"+7", 7, 0},          {"1e3", 1000, 0},    {"15e-1", 1, 0},
      {"-15e-1", -1, 0}, {"-32768", -32768, 0}, {"32767", 32767, 0}, {"007", 7, 0},
      {"32768", 0, 20},  {"-32769", 0, 20},     {"12.0", 0, 20},     {"12,0", 0, 20},
      {"", 0, 20},       {"   ", 0, 20},        {"x", 0, 20},        {"1x", 0, 20},
      {"1e", 0, 20},     {"--1", 0, 20},        {"+", 0, 20},        {"1e5", 0, 20},
  };
  for (const auto& c : cases) {
    ErrorCode = 99;
    EXPECT_EQ(TextToInt(MakeText(c.In)), c.Value) << "[" << c.In << "]";
    EXPECT_EQ(ErrorCode, c.Code) << "[" << c.In << "]";
  }
}

TEST_F(ConversionsTest, TextToFloatReadsTheWholeTextOrNothing) {
  const struct {
    std::string In;
    double Value;
    uint8_t Code;
  } cases[] = {
      {"1,5", 1.5, 0},    {"1.5", 1.5, 0},    {"1,5e3", 1500.0, 0},
      {"-.5", -0.5, 0},   {"5.", 5.0, 0},     {".", 0.0, 0},
      {"+.e2", 0.0, 0},   {"2E-2", 0.02, 0},  {" - 1 . 2 5 ", -1.25, 0},
      {"1e+2", 100.0, 0}, {"0.1", 0.1, 0},    {"123456789012", 123456789012.0, 0},
      {"1,5,0", 0.0, 21}, {"1E", 0.0, 21},    {"1e+", 0.0, 21},
      {"", 0.0, 21},      {"  ", 0.0, 21},    {"e5", 0.0, 21},
      {"-", 0.0, 21},     {"1e2.5", 0.0, 21}, {"1\t", 0.0, 21},
      {"0x10", 0.0, 21},  {"inf", 0.0, 21},   {"nan", 0.0, 21},
      {"+-1", 0.0, 21},   {"1..", 0.0, 21},   {"1e400", 0.0, 21},
  };
  for (const auto& c : cases) {
    ErrorCode = 99;
    EXPECT_EQ(TextToFloat(MakeText(c.In)), c.Value) << "[" << c.In << "]";
    EXPECT_EQ(ErrorCode, c.Code) << "[" << c.In << "]";
  }
}

TEST_F(ConversionsTest, LongTextsAreReadAsTheirFirst79Characters) {
  // 79 digits and then a letter: the letter is cut off before reading.
  const std::string digits = "1" + std::string(78, '0');
  EXPECT_EQ(TextToFloat(MakeText(digits + "x")), 1e78);
  EXPECT_EQ(ErrorCode, 0);
  // The blanks count towards the 79 characters, so the 5 is the last one kept. If blanks were
  // removed before the cut, the x would survive and the text would be refused.
  EXPECT_EQ(TextToInt(MakeText(std::string(78, ' ') + "5" + "x")), 5);
  EXPECT_EQ(ErrorCode, 0);
}

TEST_F(ConversionsTest, FloatToTextRoundsHalvesAwayFromZeroAndPadsToWidth) {
  // Halves are judged by the decimal value: 2.675 must give 2.68 although its double lies slightly
  // below. A result of zero loses its sign, and Width only pads, so 12 in width 1 stays whole.
  const struct {
    double Value;
    uint8_t Width, Decimals;
    std::string Out;
  } cases[] = {
      {7.0, 2, 0, " 7"},
      {12.0, 1, 0, "12"},
      {25.0, 3, 0, " 25"},
      {1.5, 1, 0, "2"},
      {2.5, 0, 0, "3"},
      {0.5, 0, 0, "1"},
      {-2.5, 0, 0, "-3"},
      {0.0, 1, 0, "0"},
      {0.4, 0, 0, "0"},
      {-0.4, 0, 0, "0"},
      {9.5, 0, 0, "10"},
      {99.96, 0, 1, "100.0"},
      {3.14159, 0, 2, "3.14"},
      {2.675, 0, 2, "2.68"},
      {-1.25, 8, 3, "  -1.250"},
      {0.15, 0, 1, "0.2"},
      {1e15, 0, 0, "1000000000000000"},
      {123456789012.0, 0, 0, "123456789012"},
      {5.0, 200, 0, std::string(78, ' ').append(1, '5')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(FloatToText(c.Value, c.Width, c.Decimals)), c.Out)
        << c.Value << " " << int(c.Width) << " " << int(c.Decimals);
  }
  // One digit, the point and 255 decimals would make 257 characters; the text stops at the 79 it
  // can hold.
  EXPECT_EQ(FloatToText(1.0, 0, 255).Length, 79);
  EXPECT_EQ(FloatToText(1e100, 0, 0).Length, 79);
}

TEST_F(ConversionsTest, FloatToTextLeavesTheErrorCodeAlone) {
  ErrorCode = 21;
  FloatToText(1.0, 1, 0);
  EXPECT_EQ(ErrorCode, 21);
}

} // namespace
