#pragma once
// A vehicle number as people print it: digits, x for a sought digit, blanks and
// dots between groups, the check digit behind the last hyphen ("103 113-7");
// twelve digits are an EVN with its check digit however they are grouped
// ("938058010902", "99 80 9425 041 7"), and in a coach's eleven the hyphen of
// "50 85 20-35 073" is the inner one of its groups.

#include <cstdint>
#include <string_view>

#include "numbering/vehicle_number.h"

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
  // Set by the reader of marks (marking.h): a word of letters that is no mark,
  // and marks beside a number that is no EVN.
  NotAMarking,
  MarkingNotOfEvn,
};

struct PrintedNumber {
  ReadingError Error = ReadingError::None;
  const KindRule* Kind = nullptr;
  VehicleNumber Number; // its digits count up to its length
  // Digits and sought positions counted; for BadCharacter where in the text
  // the offending character starts (what it is, is for whoever shows it).
  size_t Count = 0;
  size_t BadAt = 0;
};

// Blanks and tabs around the text, and a CR of a CR LF line end, are ignored.
void ReadPrintedNumber(std::string_view text, PrintedNumber& result);

// The two ways ReadPrintedNumber reads, which must leave every field alike:
// the common printed forms of a list at once ("31 80 4550 310-5", "50 85 20-35
// 073-9", "103 113-7", with nothing around them; false, result untouched, for
// any other text), and any text byte by byte.
bool ReadCommonForm(std::string_view text, PrintedNumber& result);
void ReadPrintedNumberByteByByte(std::string_view text, PrintedNumber& result);
