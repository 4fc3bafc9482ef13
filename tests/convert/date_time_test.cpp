/*
 * Checks how day, month and year, or the parts of a time, become fixed-width text, and that values
 * out of range give the same layout filled with zeros. The two functions treat the global
 * ErrorCode differently: a date must not touch it, while a time sets it to 0 even when refused.
 * Presetting 99 before each call tells the two apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/date_time.h"
#include "screen/error_code.h"

namespace {

std::string Str(const Text& t) {
  return std::string(TextView(t));
}

TEST(DateTimeTest, DateTextWritesOrRefusesTheDate) {
  // Each part is checked only against its own range, so 31.02.2000 is written as it stands. Years
  // run from 1900 to 2099.
  const struct {
    int16_t Day, Month, Year;
    std::string Out;
  } cases[] = {
      {5, 3, 1995, "05.03.1995"},  {31, 12, 2099, "31.12.2099"}, {1, 1, 1900, "01.01.1900"},
      {31, 2, 2000, "31.02.2000"}, {10, 10, 2000, "10.10.2000"}, {0, 5, 1995, "00.00.0000"},
      {32, 1, 1995, "00.00.0000"}, {1, 13, 1995, "00.00.0000"},  {1, 0, 1995, "00.00.0000"},
      {1, 1, 1899, "00.00.0000"},  {1, 1, 2100, "00.00.0000"},   {-1, 1, 1995, "00.00.0000"},
  };
  for (const auto& c : cases) {
    ErrorCode = 99;
    EXPECT_EQ(Str(DateText(c.Day, c.Month, c.Year)), c.Out)
        << c.Day << "." << c.Month << "." << c.Year;
    EXPECT_EQ(ErrorCode, 99) << "a date leaves the code alone";
  }
}

TEST(DateTimeTest, TimeTextWritesOrZeroesTheTime) {
  // Parts that are not shown still count: 75 seconds zero a time printed as hours and minutes.
  // Hundredths without seconds are left out.
  const struct {
    int16_t H, M, S, C;
    bool WithSeconds, WithHundredths;
    std::string Out;
  } cases[] = {
      {7, 5, 0, 0, false, false, "07:05"},         {7, 5, 9, 30, true, false, "07:05:09"},
      {7, 5, 9, 30, true, true, "07:05:09:30"},    {23, 59, 59, 99, true, true, "23:59:59:99"},
      {12, 0, 0, 0, false, true, "12:00"},         {10, 30, 75, 0, false, false, "00:00"},
      {10, 30, 0, 100, true, true, "00:00:00:00"}, {0, 0, 0, 0, true, false, "00:00:00"},
      {24, 0, 0, 0, true, false, "00:00:00"},      {-1, 0, 0, 0, true, false, "00:00:00"},
      {10, 60, 0, 0, false, false, "00:00"},
  };
  for (const auto& c : cases) {
    ErrorCode = 99;
    EXPECT_EQ(Str(TimeText(c.H, c.M, c.S, c.C, c.WithSeconds, c.WithHundredths)), c.Out)
        << c.H << ":" << c.M << ":" << c.S << ":" << c.C;
    EXPECT_EQ(ErrorCode, 0);
  }
}

} // namespace
