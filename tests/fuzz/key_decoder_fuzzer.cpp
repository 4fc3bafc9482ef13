// The terminal byte decoder under any bytes at any times, and under streams of
// known keys and terminal replies sent back to back, which must come out exactly,
// no key lost or doubled and nothing of a reply left.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/key_decoder.h"

namespace {

struct KnownKey {
  const char* Bytes;
  int Length;
  const char* Pc; // what the program must receive
  int PcLength;
};

// xterm forms; a lone ESC is settled by the delay, so it is always followed by one.
constexpr KnownKey Keys[] = {
    {"1", 1, "1", 1},
    {"x", 1, "x", 1},
    {"\r", 1, "\r", 1},
    {"\x7f", 1, "\b", 1},
    {"\t", 1, "\t", 1},
    {"\x13", 1, "\x13", 1},
    {"\xc3\xa4", 2, "\x84", 1},
    {"\xc3\x9f", 2, "\xe1", 1},
    {"\x1bOP", 3, "\0\x3b", 2},
    {"\x1b[A", 3, "\0\x48", 2},
    {"\x1b[H", 3, "\0\x47", 2},
    {"\x1b[1;5D", 6, "\0\x73", 2},
    {"\x1b[3~", 4, "\0\x53", 2},
    {"\x1b[15;2~", 7, "\0\x58", 2},
    {"\x1bh", 2, "\0\x23", 2},
    {"\x1b[Z", 3, "\0\x0f", 2},
    // what terminals send unasked: gone without a trace, the keys around it intact
    {"\x1b[24;80R", 8, "", 0},
    {"\x1b[?64;1;2c", 10, "", 0},
    {"\x1b[?2004;2$y", 11, "", 0},
    {"\x1bP1$r0m\x1b\\", 9, "", 0},
    {"\x1b]11;rgb:0/0/0\x07", 15, "", 0},
    {"\x1b]2;\xc3\xa4\xc2\x9c", 8, "", 0},
    {"\x1b_Gi=1;OK\x1b\\", 11, "", 0},
    {"\x1b[M !!", 6, "", 0},
    {"\x1b[M \xc3\x80\xc2\xa0", 8, "", 0},
    {"\x1b[<0;10;5M", 10, "", 0},
    {"\x1b[I", 3, "", 0},
    {"\x1b[200~1\r\x1b[A\xc3\xb1\x1b[201~", 19, "1", 1},
};

void Drain(KeyDecoder& d, std::string& out) {
  uint8_t b = 0;
  while (KeyDecoderTake(d, b)) {
    out += static_cast<char>(b);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  KeyDecoder d;
  KeyDecoderStart(d, KeyDecoderSettings{});
  std::string out;
  uint32_t now = 1000;
  if (data[0] & 1) {
    // Any bytes, with gaps taken from the input: nothing may overflow or hang.
    for (size_t i = 1; i + 1 < size; i += 2) {
      now += data[i + 1] % 64;
      KeyDecoderTimeout(d, now);
      KeyDecoderFeed(d, data[i], now);
      const int before = static_cast<int>(out.size());
      Drain(d, out);
      if (static_cast<int>(out.size()) - before > 6 || KeyDecoderWaitMs(d, now) > 1000) {
        std::abort();
      }
    }
    return 0;
  }
  std::string expected;
  for (size_t i = 1; i < size; ++i) {
    const KnownKey& key = Keys[data[i] % (sizeof Keys / sizeof *Keys)];
    for (int k = 0; k < key.Length; ++k) {
      KeyDecoderFeed(d, static_cast<uint8_t>(key.Bytes[k]), now);
      Drain(d, out);
    }
    expected.append(key.Pc, static_cast<size_t>(key.PcLength));
    if (data[i] & 0x80) {
      // a lone ESC, settled by silence
      KeyDecoderFeed(d, 0x1b, now);
      now += DefaultEscapeDelayMs + 1;
      KeyDecoderTimeout(d, now);
      Drain(d, out);
      expected += '\x1b';
    }
  }
  now += DefaultEscapeDelayMs + 1;
  KeyDecoderTimeout(d, now);
  Drain(d, out);
  if (out != expected) {
    std::abort();
  }
  return 0;
}
