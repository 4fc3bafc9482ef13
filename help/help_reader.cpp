#include "help/help_reader.h"

namespace {

// The state of a word being read as a whole number. A word is everything up
// to the next blank, control byte or the end of the file, so "12abc" is one
// word and no number, as are a lone "-", a lone "$" and "$ZZ". Only a sign
// followed by decimal digits, or "$" followed by hexadecimal digits, is one.
enum WordState : uint8_t { Start, Sign, Decimal, Dollar, Hex, Broken, WordStates };

enum ByteClass : uint8_t { DigitByte, HexLetterByte, SignByte, DollarByte, OtherByte, ByteClasses };

constexpr WordState NextState[WordStates][ByteClasses] = {
    // by byte class: digit, hex letter, sign, dollar, other
    /* Start   */ {Decimal, Broken, Sign, Dollar, Broken},
    /* Sign    */ {Decimal, Broken, Broken, Broken, Broken},
    /* Decimal */ {Decimal, Broken, Broken, Broken, Broken},
    /* Dollar  */ {Hex, Hex, Broken, Broken, Broken},
    /* Hex     */ {Hex, Hex, Broken, Broken, Broken},
    /* Broken  */ {Broken, Broken, Broken, Broken, Broken},
};

ByteClass ClassOf(int c) {
  if (c >= '0' && c <= '9') {
    return DigitByte;
  }
  if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) {
    return HexLetterByte;
  }
  if (c == '+' || c == '-') {
    return SignByte;
  }
  return c == '$' ? DollarByte : OtherByte;
}

int HexValue(int c) {
  if (c <= '9') {
    return c - '0';
  }
  return (c | 0x20) - 'a' + 10;
}

// Blanks and line ends part the numbers; every other control byte counts as a
// blank too, as on the PC.
bool IsSeparator(int c) {
  return c <= ' ';
}

void Fetch(HelpReader& reader) {
  reader.Ahead = -1;
  if (reader.Taken >= MaxHelpFileBytes) {
    return;
  }
  const int c = reader.Source.ReadByte(reader.Source.Context);
  ++reader.Taken;
  reader.TakenInLine = c == LineEnd ? 0 : reader.TakenInLine + 1;
  if (c >= 0 && c <= 0xFF && reader.TakenInLine <= MaxHelpLineBytes) {
    reader.Ahead = c;
  }
}

void Advance(HelpReader& reader) {
  // Nothing behind byte 26 is ever read, and a source that has ended stays so.
  if (!HelpReaderAtEnd(reader)) {
    Fetch(reader);
  }
}

// An LF right behind the CR belongs to the line end; a lone LF is an ordinary byte.
void TakeLineEnd(HelpReader& reader) {
  if (reader.Ahead == LineEnd) {
    Advance(reader);
    if (reader.Ahead == LineFeed) {
      Advance(reader);
    }
  }
}

} // namespace

void StartHelpReader(HelpReader& reader, ByteSource source) {
  reader.Source = source;
  reader.Taken = 0;
  reader.TakenInLine = 0;
  Fetch(reader);
}

bool HelpReaderAtEnd(const HelpReader& reader) {
  return reader.Ahead < 0 || reader.Ahead == EndOfFileMark;
}

Text ReadHelpLine(HelpReader& reader) {
  Text line;
  while (!HelpReaderAtEnd(reader) && reader.Ahead != LineEnd) {
    if (line.Length < MaxTextLength) {
      line.Chars[line.Length++] = static_cast<uint8_t>(reader.Ahead);
    }
    Advance(reader);
  }
  TakeLineEnd(reader);
  return line;
}

void SkipHelpLine(HelpReader& reader) {
  while (!HelpReaderAtEnd(reader) && reader.Ahead != LineEnd) {
    Advance(reader);
  }
  TakeLineEnd(reader);
}

bool ReadHelpNumber(HelpReader& reader, uint8_t& value) {
  value = 0;
  while (!HelpReaderAtEnd(reader) && IsSeparator(reader.Ahead)) {
    Advance(reader);
  }
  if (HelpReaderAtEnd(reader)) {
    return true;
  }
  // Only the value modulo 256 is kept, so that a run of digits of any length
  // is still taken exactly; a whole number never stops being one by its size.
  WordState state = Start;
  bool negative = false;
  while (!HelpReaderAtEnd(reader) && !IsSeparator(reader.Ahead)) {
    const int c = reader.Ahead;
    state = NextState[state][ClassOf(c)];
    if (state == Sign) {
      negative = c == '-';
    } else if (state == Decimal) {
      value = static_cast<uint8_t>(value * 10 + (c - '0'));
    } else if (state == Hex) {
      value = static_cast<uint8_t>(value * 16 + HexValue(c));
    }
    Advance(reader);
  }
  if (state != Decimal && state != Hex) {
    value = 0;
    return false;
  }
  if (negative) {
    value = static_cast<uint8_t>(-value);
  }
  return true;
}
