#include <gtest/gtest.h>

#include <string>

#include "fields/key_codes.h"
#include "platform/headless.h"

namespace {

// The key table as runs: consecutive scan codes, codes counting down from First.
struct Run {
  int FirstScan, LastScan, FirstCode;
};

constexpr Run Runs[] = {
    {59, 68, 250},   // F1 ... F10
    {84, 93, 240},   // Shift+F1 ... F10
    {94, 98, 230},   // Ctrl+F1 ... F5
    {99, 103, 224},  // Ctrl+F6 ... F10, 225 left out
    {104, 113, 219}, // Alt+F1 ... F10
    {16, 25, 209},   // Alt+Q ... P
    {30, 38, 199},   // Alt+A ... L
    {44, 50, 190},   // Alt+Z ... M
    {120, 129, 183}, // Alt+1 ... 0
    {71, 71, 173},   {73, 73, 172},   {79, 79, 171},   {81, 81, 170},
    {115, 115, 169}, {116, 116, 168}, {117, 117, 167}, {118, 118, 166},
    {114, 114, 165}, {82, 82, 163},   {83, 83, 162},   {72, 72, 161},
    {80, 80, 160},   {77, 77, 159},   {75, 75, 158},   {119, 119, 157},
};

int ExpectedCode(int scanCode) {
  for (const Run& r : Runs) {
    if (scanCode >= r.FirstScan && scanCode <= r.LastScan) {
      return r.FirstCode - (scanCode - r.FirstScan);
    }
  }
  return 0;
}

uint8_t ReadFrom(const std::string& keys) {
  HeadlessSetKeys(keys);
  const uint8_t code = ReadKeyCode();
  EXPECT_EQ(HeadlessKeysLeft(), 0u) << "the whole key is consumed";
  return code;
}

std::string Extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

class KeyCodesTest : public ::testing::Test {
protected:
  void SetUp() override { HeadlessReset(); }
};

TEST_F(KeyCodesTest, EveryScanCodeGivesItsTableCodeOrZero) {
  int listed = 0;
  bool used[256] = {};
  for (int scan = 0; scan < 256; ++scan) {
    const int expected = ExpectedCode(scan);
    EXPECT_EQ(ReadFrom(Extended(scan)), expected) << "scan code " << scan;
    EXPECT_EQ(ScanCodeToKeyCode(static_cast<uint8_t>(scan)), expected) << "scan code " << scan;
    if (expected != 0) {
      ++listed;
      EXPECT_FALSE(used[expected]) << "code " << expected << " given twice";
      used[expected] = true;
    }
  }
  EXPECT_EQ(listed, 92);
  // With ESC the table fills 157 to 250 except 225.
  used[KeyEsc] = true;
  for (int code = 157; code <= 250; ++code) {
    EXPECT_EQ(used[code], code != 225) << "code " << code;
  }
}

TEST_F(KeyCodesTest, NamedKeysHaveTheirCodes) {
  const struct {
    const char* Name;
    int ScanCode;
    uint8_t Code;
  } cases[] = {
      {"F1", 59, KeyF1},
      {"F10", 68, KeyF10},
      {"Alt+H", 35, KeyAltH},
      {"Up", 72, KeyUp},
      {"Down", 80, KeyDown},
      {"Left", 75, KeyLeft},
      {"Right", 77, KeyRight},
      {"Home", 71, KeyHome},
      {"End", 79, KeyEnd},
      {"PgUp", 73, KeyPgUp},
      {"PgDn", 81, KeyPgDn},
      {"Ins", 82, KeyIns},
      {"Del", 83, KeyDel},
      {"Ctrl+Left", 115, KeyCtrlLeft},
      {"Ctrl+Right", 116, KeyCtrlRight},
      {"Ctrl+End", 117, KeyCtrlEnd},
      {"Ctrl+PgDn", 118, KeyCtrlPgDn},
      {"Ctrl+PrtSc", 114, KeyCtrlPrtSc},
      {"Ctrl+Home", 119, KeyCtrlHome},
      {"Ctrl+F5", 98, 226},
      {"Ctrl+F6", 99, 224},
      {"Alt+1", 120, 183},
      {"Alt+0", 129, 174},
      {"Shift+Tab", 15, 0},
      {"Alt+minus", 130, 0},
      {"Alt+equals", 131, 0},
      {"Ctrl+PgUp", 132, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadFrom(Extended(c.ScanCode)), c.Code) << c.Name;
  }
  EXPECT_EQ(KeyF1, 250);
  EXPECT_EQ(KeyAltH, 194);
  EXPECT_EQ(KeyEsc, 164);
}

TEST_F(KeyCodesTest, TypedCharactersKeepTheirCodeExceptEsc) {
  for (int c = 1; c < 256; ++c) {
    const uint8_t code = ReadFrom(std::string(1, static_cast<char>(c)));
    EXPECT_EQ(code, c == 27 ? KeyEsc : c) << "character " << c;
  }
  // A typed ñ is the same code as ESC; ß stays itself.
  EXPECT_EQ(ReadFrom("\xa4"), KeyEsc);
  EXPECT_EQ(ReadFrom("\xe1"), 225);
}

TEST_F(KeyCodesTest, KeysAreReadOneAtATime) {
  HeadlessSetKeys(std::string("x\0\x48\x1b\r", 5));
  EXPECT_EQ(ReadKeyCode(), 'x');
  EXPECT_EQ(ReadKeyCode(), KeyUp);
  EXPECT_EQ(ReadKeyCode(), KeyEsc);
  EXPECT_EQ(ReadKeyCode(), KeyEnter);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
}

} // namespace
