// In UTF-8 the terminal backend takes every glyph of the PC for one cell wide
// without asking the C library (which would need the locale loaded first):
// the C library agrees, glyph for glyph.

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "platform/cp437.h"

namespace {

TEST(TerminalGlyphWidth, EveryPcGlyphIsOneCellWideInUtf8) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    GTEST_SKIP() << "no C.UTF-8 locale";
  }
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437Glyph[b])), 1) << "code page 437 byte " << b;
  }
  std::setlocale(LC_CTYPE, "C");
}

} // namespace
