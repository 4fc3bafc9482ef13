#include "platform/cp437.h"

namespace {

// Sixteen bytes a line; only the bytes outside printable ASCII are used.
constexpr const char* AsciiRows[16] = {
    " oo****o#o#mfdd*", // 0x00 ☺☻♥♦♣♠•◘○◙♂♀♪♫☼
    "><|!PS-|^v><L-^v", // 0x10 ►◄↕‼¶§▬↨↑↓→←∟↔▲▼
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "               ^", // 0x70 ⌂
    "CueaaaaceeeiiiAA", // 0x80 Çüéâäàåçêëèïîìäå
    "EaAooouuyOUcLYPf", // 0x90 ÉæÆôöòûùÿÖÜ¢£¥₧ƒ
    "aiounNao?--//!<>", // 0xA0 áíóúñÑªº¿⌐¬½¼¡«»
    ".:#|++++++|+++++", // 0xB0 ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
    "++++-++++++++=++", // 0xC0 └┴┬├─┼╞╟╚╔╩╦╠═╬╧
    "+++++++++++#####", // 0xD0 ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
    "asGpSsutFOOd8fen", // 0xE0 αßΓπΣσµτΦΘΩδ∞φε∩
    "=+><()/~o..vn2# ", // 0xF0 ≡±≥≤⌠⌡÷≈°∙·√ⁿ²■
};
static_assert(RowsHaveSixteen(AsciiRows));

} // namespace

char Cp437AsciiStandIn(uint8_t b) {
  if (b >= 0x20 && b < 0x7F) {
    return static_cast<char>(b);
  }
  return AsciiRows[b >> 4][b & 15];
}

int EncodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}
