#pragma once
// A vehicle number as people print it: digits, x for a sought digit, blanks and
// dots between groups, the check digit behind the last hyphen ("103 113-7").

#include <cstdint>
#include <string_view>

#include "calculator/vehicle_number.h"

// A printed number is a few dozen characters; anything much longer is not one.
constexpr size_t MaxPrintedLength = 256;

enum class ReadingError : uint8_t {
  None,
  Empty,
  TooLong,
  BadCharacter,     // not a digit, x, blank, dot or hyphen
  NoCheckDigit,     // nothing behind the hyphen
  CheckNotOneDigit, // behind the hyphen more than one digit, or a dot
  CheckNotSeparated,
  WrongCount,
};

struct PrintedNumber {
  ReadingError Error = ReadingError::None;
  const KindRule* Kind = nullptr;
  VehicleNumber Number; // its digits count up to its length
  // Digits and sought positions counted; for BadCharacter the offending
  // character (a code point, or the byte of a malformed sequence).
  size_t Count = 0;
  uint32_t Bad = 0;
  bool BadIsByte = false;
};

// Blanks and tabs around the text, and a CR of a CR LF line end, are ignored.
void ReadPrintedNumber(std::string_view text, PrintedNumber& result);
