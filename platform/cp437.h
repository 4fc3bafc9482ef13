#pragma once
// Code page 437: the glyph of every byte as the PC's character generator drew it,
// and the compile-time conversion of the system's UTF-8 source literals.

#include <cstdint>
#include <string_view>

#include "platform/text.h"

// Glyphs of all 256 bytes, the control range included: the PC shows a smiley for
// byte 1, not a control action. Byte 0 and 255 show as blanks.
// clang-format off
inline constexpr char32_t Cp437Glyph[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 00
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 10
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 20
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 30
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 40
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 50
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 60
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 70
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 80
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 90
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F0
};
// clang-format on

// The byte whose glyph is the given character; -1 when code page 437 lacks it.
// ASCII maps to itself, control characters included, so that a typed Tab stays 9.
constexpr int Cp437FromUnicode(char32_t c) {
  if (c < 0x80) {
    return static_cast<int>(c);
  }
  for (int b = 0x80; b < 0x100; ++b) {
    if (Cp437Glyph[b] == c) {
      return b;
    }
  }
  for (int b = 1; b < 0x20; ++b) {
    if (Cp437Glyph[b] == c) {
      return b;
    }
  }
  if (c == Cp437Glyph[0x7F]) {
    return 0x7F;
  }
  return -1;
}

// Decodes one UTF-8 sequence at s[i], advances i; returns 0xFFFFFFFF for a
// malformed sequence (the bad byte is skipped).
constexpr char32_t DecodeUtf8(const char* s, int& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFFFFFF;
  }
  ++i;
  for (int k = 0; k < extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) {
      return 0xFFFFFFFF;
    }
    c = (c << 6) | (b & 0x3F);
    ++i;
  }
  return c;
}

// One character of bytes from outside, at text[at], which may hold anything:
// the sequence is read from a copy, so that one cut by the end reads no
// further, and overlong forms, surrogates and values beyond Unicode count as
// malformed (an overlong form could pass for a quote or a control character).
// Sets length to the bytes taken (1 for a malformed sequence).
constexpr char32_t MalformedUtf8 = 0xFFFFFFFF;
inline char32_t DecodeUtf8At(std::string_view text, size_t at, int& length) {
  char sequence[5] = {};
  for (size_t k = 0; k < 4 && at + k < text.size(); ++k) {
    sequence[k] = text[at + k];
  }
  length = 0;
  const char32_t c = DecodeUtf8(sequence, length);
  const char32_t least = length == 2 ? 0x80 : (length == 3 ? 0x800 : (length == 4 ? 0x10000 : 0));
  if (c == MalformedUtf8 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c < least) {
    length = 1;
    return MalformedUtf8;
  }
  return c;
}

// Not constexpr on purpose: reaching it during constant evaluation stops the build.
void CharacterMissingFromCodePage437();

// The screen texts stand in the source as UTF-8 and become code page 437 bytes at
// compile time, so a typo in an umlaut is a build error, not a wrong screen.
consteval Text Cp(const char* utf8) {
  Text t;
  int i = 0;
  while (utf8[i] != 0) {
    const int b = Cp437FromUnicode(DecodeUtf8(utf8, i));
    if (b < 0) {
      CharacterMissingFromCodePage437();
    }
    if (t.Length < MaxTextLength) {
      t.Chars[t.Length++] = static_cast<uint8_t>(b);
    }
  }
  return t;
}

// Runtime forms, for the terminal, the replay tool and the help file's source.
// Appends the UTF-8 form of a glyph to out (at least 5 bytes of room); returns its length.
int EncodeUtf8(char32_t c, char* out);

// Tables of glyph stand-ins hold sixteen bytes a row, nullptr for a row unused.
constexpr bool RowsHaveSixteen(const char* const* rows) {
  for (int r = 0; r < 16; ++r) {
    if (rows[r] == nullptr) {
      continue;
    }
    int n = 0;
    while (rows[r][n] != 0) {
      ++n;
    }
    if (n != 16) {
      return false;
    }
  }
  return true;
}

// The nearest ASCII character to a byte's glyph, for output that can only be ASCII.
char Cp437AsciiStandIn(uint8_t b);
