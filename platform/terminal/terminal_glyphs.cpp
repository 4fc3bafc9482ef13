// How each code page 437 byte is drawn: its own glyph where the locale and the
// terminal can show it, else a line-drawing piece of the alternate character set,
// else the nearest ASCII character. Never raw bytes, never mojibake.

#include <climits>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal/terminal.h"

namespace {

// The alternate character set's key letters (ACS_ULCORNER is 'l' ...); a blank
// where it has nothing. Double lines take the single forms, the nearest it has.
constexpr const char* AcsRows[16] = {
    "    `  ~        ", // 0x00 ♦ •
    "+,      -.+,  -.", // 0x10 ►◄ ↑↓→← ▲▼
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "aa0xuuukkuxkjjjk", // 0xB0
    "mvwtqnttmlvwtqnv", // 0xC0
    "vwwmmllnnjl00000", // 0xD0
    "   {            ", // 0xE0 π
    " gzy    f~~     ", // 0xF0 ±≥≤ °∙·
};

static_assert(RowsHaveSixteen(AcsRows));

struct GlyphForm {
  char32_t Text; // what to write as a character
  char AcsKey;   // nonzero: draw this alternate-character-set piece instead
};

GlyphForm Forms[256];

char AcsKeyOf(int b) {
  const char* row = AcsRows[b >> 4];
  return row != nullptr && row[b & 15] != ' ' ? row[b & 15] : 0;
}

// One cell wide and, outside UTF-8, a character of the locale's own set. In
// UTF-8 every one of the PC's glyphs is one cell wide (a test holds the C
// library to that), which is known without loading the locale.
bool Showable(char32_t c) {
  if (Terminal.Utf8) {
    return true;
  }
  const auto w = static_cast<wchar_t>(c);
  if (wcwidth(w) != 1) {
    return false;
  }
  if (c < 0x80) {
    return true;
  }
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, w, &state) == 1;
}

} // namespace

void TerminalPrepareGlyphs() {
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = Cp437Glyph[b];
    GlyphForm& f = Forms[b];
    f.AcsKey = 0;
    if (Showable(glyph)) {
      f.Text = glyph;
      continue;
    }
    f.Text = static_cast<unsigned char>(Cp437AsciiStandIn(static_cast<uint8_t>(b)));
    // The Linux console in UTF-8 mode ignores the alternate character set.
    if (!Terminal.Utf8) {
      f.AcsKey = AcsKeyOf(b);
    }
  }
}

char32_t TerminalTextGlyph(uint8_t character) {
  return Forms[character].Text;
}

char TerminalAcsKey(uint8_t character) {
  return Forms[character].AcsKey;
}

size_t TerminalEncodeGlyph(char32_t c, char* out) {
  if (Terminal.Utf8) {
    // Every glyph of the code page lies in the basic plane: three bytes at most.
    return c < 0x10000 ? static_cast<size_t>(EncodeUtf8(c, out)) : 0;
  }
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(c), &state);
  if (n == static_cast<size_t>(-1) || n > 4) {
    return 0;
  }
  for (size_t i = 0; i < n; ++i) {
    out[i] = bytes[i];
  }
  return n;
}
