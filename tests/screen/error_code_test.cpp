#include "platform/cp437.h"
#include "screen_test_support.h"

namespace {

using ErrorCodeTest = ScreenTest;

TEST_F(ErrorCodeTest, TakingTheCodeClearsIt) {
  ErrorCode = 21;
  EXPECT_EQ(TakeErrorCode(), 21);
  EXPECT_EQ(TakeErrorCode(), 0);
  EXPECT_EQ(ErrorCode, 0);
}

TEST_F(ErrorCodeTest, EveryCodeHasItsMessageBehindTheWordFehler) {
  const struct {
    uint8_t Code;
    int Length; // " Fehler " and the message, trailing blanks included
  } cases[] = {{0, 50},  {1, 34},  {2, 39},  {3, 38},  {4, 40},  {5, 33}, {10, 42},
               {20, 31}, {21, 28}, {31, 68}, {32, 64}, {99, 43}, {7, 8},  {255, 8}};
  for (const auto& c : cases) {
    const Text text = ErrorText(c.Code);
    EXPECT_EQ(text.Length, c.Length) << "code " << int(c.Code);
    EXPECT_TRUE(CopyText(text, 1, 8) == Cp(" Fehler ")) << "code " << int(c.Code);
  }
  EXPECT_TRUE(ErrorText(20) == Cp(" Fehler 20: Keine Integerzahl! "));
  EXPECT_TRUE(ErrorText(31) ==
              Cp(" Fehler 31: PZ kann nur mit vollstängiger StammNr. berechnet werden!"));
  EXPECT_TRUE(ErrorText(0) == Cp(" Fehler 0: Operation wurde fehlerfrei ausgeführt! "));
  EXPECT_TRUE(ErrorText(7) == Cp(" Fehler "));
}

} // namespace
