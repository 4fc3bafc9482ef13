#pragma once
// What the files of the key decoder share. The state machine hands each byte to
// the handler of the state it arrived in; a handler that finds the byte is not
// its own hands it back with DecoderGroundAgain.

#include <cstdint>

#include "platform/key_decoder.h"

constexpr uint8_t Esc = 0x1B;

// The modifier bits of xterm's key parameter minus one.
constexpr uint8_t ModShift = 1;
constexpr uint8_t ModAlt = 2;
constexpr uint8_t ModCtrl = 4;
constexpr uint8_t ModMeta = 8;

// The tables (key_decoder_tables.cpp).
// What the PC keyboard gives for a plain ASCII byte.
uint8_t DecoderTyped(uint8_t ascii);
// The scan code of Alt with the key that types the byte; 0 for none.
uint8_t DecoderAltScan(uint8_t ascii);
// The modifiers rxvt marks by the last byte of ESC [ n ~; 0 for any other byte.
uint8_t DecoderFinalModifiers(uint8_t final);
// False when no key sends the sequence (in canonical form, after ESC); else the
// scan code of the key with these modifiers, 0 where the PC reports nothing.
bool DecoderSequenceScan(const char* canonical, const KeyDecoderSettings& settings,
                         uint8_t modifiers, uint8_t& scan);
// The character of a keypad key in application mode; 0 for another sequence.
uint8_t DecoderKeypadCharacter(const char* canonical);

// The output (key_decoder_output.cpp); a bracketed paste lets only text through.
void DecoderEmit(KeyDecoder& d, uint8_t byte);
void DecoderEmitScan(KeyDecoder& d, uint8_t scan);
void DecoderEmitAltKey(KeyDecoder& d, uint8_t byte);
void DecoderEmitCharacter(KeyDecoder& d, char32_t c);

// The ground state and ESC (key_decoder.cpp).
void DecoderBackToGround(KeyDecoder& d);
void DecoderGroundByte(KeyDecoder& d, uint8_t byte);
// Ends what was being collected; the byte counts as it would have in the ground state.
void DecoderGroundAgain(KeyDecoder& d, uint8_t byte);
void DecoderEscapeByte(KeyDecoder& d, uint8_t byte);
// ESC and the letter that opens a sequence, with nothing of one after them, were
// Alt with that letter's key.
void DecoderAltWithOpener(KeyDecoder& d, uint8_t letter);

// CSI and SS3 sequences (key_decoder_sequences.cpp); introducer is '[' or 'O'.
void DecoderStartSequence(KeyDecoder& d, uint8_t introducer);
void DecoderCsiByte(KeyDecoder& d, uint8_t byte);
void DecoderSs3Byte(KeyDecoder& d, uint8_t byte);

// Control strings and the oldest mouse report (key_decoder_replies.cpp); kind is
// the string's letter after ESC.
void DecoderStartString(KeyDecoder& d, uint8_t kind);
void DecoderStringByte(KeyDecoder& d, uint8_t byte);
void DecoderStartMouse(KeyDecoder& d);
void DecoderMouseByte(KeyDecoder& d, uint8_t byte);
