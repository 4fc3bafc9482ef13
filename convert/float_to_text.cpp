#include <charconv>
#include <cmath>

#include "convert/conversions.h"

namespace {

// Room for the longest fixed-point form of a double (309 integer digits, or a
// fraction of 324 places), a carry digit, 255 decimals, sign and point.
constexpr int DigitRoom = 1024;

struct DecimalText {
  char Chars[DigitRoom];
  int Length = 0;

  void Add(char c) {
    if (Length < DigitRoom) {
      Chars[Length++] = c;
    }
  }
};

Text Padded(const DecimalText& out, uint8_t width) {
  Text text;
  const int padded = width < MaxTextLength ? width : MaxTextLength;
  while (text.Length + out.Length < padded) {
    text.Chars[text.Length++] = ' ';
  }
  return text + MakeText(std::string_view(out.Chars, static_cast<size_t>(out.Length)));
}

} // namespace

// Rounded on the shortest decimal form that reads back as the value, so that 2.5
// is a half and goes away from zero, and 0.15 with one decimal gives 0.2.
Text FloatToText(double value, uint8_t width, uint8_t decimals) {
  char shortest[DigitRoom];
  const std::to_chars_result r =
      std::to_chars(shortest, shortest + DigitRoom, std::fabs(value), std::chars_format::fixed);
  const int length = static_cast<int>(r.ptr - shortest);
  if (!std::isfinite(value)) {
    DecimalText out;
    if (std::signbit(value) && !std::isnan(value)) {
      out.Add('-');
    }
    for (int i = 0; i < length; ++i) {
      out.Add(shortest[i]);
    }
    return Padded(out, width);
  }

  DecimalText digits; // integer digits behind one spare place for a carry, then the decimals
  digits.Add('0');
  int point = 0;
  while (point < length && shortest[point] != '.') {
    digits.Add(shortest[point++]);
  }
  const int integerEnd = digits.Length;
  int fraction = point + 1;
  for (int d = 0; d < decimals; ++d) {
    digits.Add(fraction < length ? shortest[fraction++] : '0');
  }
  if (fraction < length && shortest[fraction] >= '5') {
    int i = digits.Length - 1;
    while (digits.Chars[i] == '9') {
      digits.Chars[i--] = '0';
    }
    ++digits.Chars[i];
  }

  int first = 0;
  while (first < integerEnd - 1 && digits.Chars[first] == '0') {
    ++first;
  }
  bool zero = true;
  for (int i = first; i < digits.Length; ++i) {
    zero = zero && digits.Chars[i] == '0';
  }

  DecimalText out;
  // A value that rounds to zero is written without a sign.
  if (std::signbit(value) && !zero) {
    out.Add('-');
  }
  for (int i = first; i < integerEnd; ++i) {
    out.Add(digits.Chars[i]);
  }
  if (decimals > 0) {
    out.Add('.');
    for (int i = integerEnd; i < digits.Length; ++i) {
      out.Add(digits.Chars[i]);
    }
  }

  return Padded(out, width);
}
