// The decoded PC bytes, a ring the program takes them from, and what of them
// gets in while a bracketed paste lasts.

#include "platform/cp437.h"
#include "platform/key_decoder_internal.h"

namespace {

// The PC bytes that the program reads as extended keys when typed: its key codes
// run from 157 to 250, and only ß (225) is no key's.
constexpr uint8_t FirstKeyCode = 157;
constexpr uint8_t LastKeyCode = 250;
constexpr uint8_t SharpS = 225;

// A paste is text: a pasted control byte, or a character whose byte is also an
// extended key's code (ñ is 164, the code of ESC), would act as that key, and a
// paste must never end a field or the program. Those are dropped.
bool PasteDrops(uint8_t byte) {
  return byte < 0x20 || (byte >= FirstKeyCode && byte <= LastKeyCode && byte != SharpS);
}

} // namespace

void DecoderEmit(KeyDecoder& d, uint8_t byte) {
  if (d.OutputCount == KeyOutputMax || (d.Pasting && PasteDrops(byte))) {
    return;
  }
  d.Output[(d.OutputHead + d.OutputCount) % KeyOutputMax] = byte;
  ++d.OutputCount;
}

void DecoderEmitScan(KeyDecoder& d, uint8_t scan) {
  if (scan == 0 || d.Pasting) {
    return;
  }
  DecoderEmit(d, 0);
  DecoderEmit(d, scan);
}

void DecoderEmitAltKey(KeyDecoder& d, uint8_t byte) {
  DecoderEmitScan(d, DecoderAltScan(byte));
}

// A character the code page lacks cannot be typed on the PC either: dropped.
void DecoderEmitCharacter(KeyDecoder& d, char32_t c) {
  const int b = Cp437FromUnicode(c);
  if (b > 0) {
    DecoderEmit(d, static_cast<uint8_t>(b));
  }
}

bool KeyDecoderTake(KeyDecoder& decoder, uint8_t& byte) {
  if (decoder.OutputCount == 0) {
    return false;
  }
  byte = decoder.Output[decoder.OutputHead];
  decoder.OutputHead = (decoder.OutputHead + 1) % KeyOutputMax;
  --decoder.OutputCount;
  return true;
}

int KeyDecoderRoom(const KeyDecoder& decoder) {
  return KeyOutputMax - decoder.OutputCount;
}
