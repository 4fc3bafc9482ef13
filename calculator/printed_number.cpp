#include "calculator/printed_number.h"

#include "platform/cp437.h"

namespace {

enum CharacterClass : uint8_t {
  PositionCharacter, // a digit or the x of a sought digit
  OtherCharacter,
  BlankCharacter,
  DotCharacter,
  HyphenCharacter,
};

struct CharacterTable {
  CharacterClass Of[256] = {};
  constexpr CharacterTable() {
    for (CharacterClass& c : Of) {
      c = OtherCharacter;
    }
    for (int c = '0'; c <= '9'; ++c) {
      Of[c] = PositionCharacter;
    }
    Of[static_cast<int>('x')] = Of[static_cast<int>('X')] = PositionCharacter;
    Of[static_cast<int>(' ')] = Of[static_cast<int>('\t')] = BlankCharacter;
    Of[static_cast<int>('.')] = DotCharacter;
    Of[static_cast<int>('-')] = HyphenCharacter;
  }
};
constexpr CharacterTable Characters;

void ReportBadCharacter(std::string_view text, size_t at, PrintedNumber& result) {
  result.Error = ReadingError::BadCharacter;
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    result.Bad = byte;
    return;
  }
  // The character as the user sees it; a sequence cut at the end of the text
  // is malformed as well.
  char sequence[5] = {};
  for (size_t i = 0; i < 4 && at + i < text.size(); ++i) {
    sequence[i] = text[at + i];
  }
  int length = 0;
  const char32_t c = DecodeUtf8(sequence, length);
  result.BadIsByte = c == 0xFFFFFFFF;
  result.Bad = result.BadIsByte ? byte : c;
}

} // namespace

void ReadPrintedNumber(std::string_view text, PrintedNumber& result) {
  // Field by field: a whole new record would be built and copied for every line,
  // and the digits count only up to the number's length anyway.
  result.Error = ReadingError::None;
  result.Kind = nullptr;
  result.Count = 0;
  result.Bad = 0;
  result.BadIsByte = false;
  result.Number.Length = 0;
  result.Number.CheckDigit = NoCheckDigit;
  if (text.size() > MaxPrintedLength) {
    result.Error = ReadingError::TooLong;
    return;
  }
  // A CR LF line end leaves its CR.
  if (!text.empty() && text.back() == '\r') {
    text.remove_suffix(1);
  }
  // One pass over the characters, with locals: the byte stores into the number
  // could alias fields. Blanks may stand anywhere; the positions behind the last
  // hyphen are the check digit, and no dot may stand there.
  char positions[MaxPrintedLength];
  size_t count = 0;
  size_t atHyphen = 0;
  bool hyphen = false;
  bool dot = false;
  bool dotBehindHyphen = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const CharacterClass kind = Characters.Of[static_cast<unsigned char>(c)];
    // Positions first: they are most of every line.
    if (kind == PositionCharacter) [[likely]] {
      positions[count++] = c;
    } else if (kind == HyphenCharacter) {
      hyphen = true;
      dotBehindHyphen = false;
      atHyphen = count;
    } else if (kind == DotCharacter) {
      dot = true;
      dotBehindHyphen = hyphen;
    } else if (kind == OtherCharacter) {
      result.Count = count;
      ReportBadCharacter(text, i, result);
      return;
    }
  }
  if (count == 0 && !hyphen && !dot) {
    result.Error = ReadingError::Empty;
    return;
  }
  const char last = count > 0 ? positions[count - 1] : 0;
  VehicleNumber& number = result.Number;
  for (size_t i = 0; i < count && i < MaxPositions; ++i) {
    const bool sought = positions[i] > '9';
    number.Digit[i] = static_cast<int8_t>(sought ? 0 : positions[i] - '0');
    number.Sought[i] = sought;
  }
  if (hyphen) {
    const size_t behind = count - atHyphen;
    if (behind != 1 || dotBehindHyphen) {
      result.Error = behind == 0 ? ReadingError::NoCheckDigit : ReadingError::CheckNotOneDigit;
      return;
    }
    // The one position behind the hyphen is the last of all; an x there asks
    // for the check digit.
    count = atHyphen;
    if (last <= '9') {
      number.CheckDigit = static_cast<int8_t>(last - '0');
    }
  }
  result.Count = count;
  result.Kind = KindOfLength(static_cast<int>(count));
  if (result.Kind == nullptr) {
    const bool checkInside = !hyphen && KindOfLength(static_cast<int>(count) - 1) != nullptr;
    result.Error = checkInside ? ReadingError::CheckNotSeparated : ReadingError::WrongCount;
    return;
  }
  number.Length = static_cast<int16_t>(count);
}
