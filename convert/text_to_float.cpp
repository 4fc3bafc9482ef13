#include <charconv>
#include <system_error>

#include "convert/conversions.h"
#include "screen/error_code.h"

namespace {

constexpr uint8_t ErrorNotFloat = 21;

struct NumberParts {
  bool Negative = false;
  int IntStart = 0, IntCount = 0;
  int FracStart = 0, FracCount = 0;
  int ExpStart = 0, ExpCount = 0; // the exponent's digits, its sign just before them
  bool ExpNegative = false;
};

int CountDigits(const Text& t, int from) {
  int i = from;
  while (i < t.Length && IsDigit(t.Chars[i])) {
    ++i;
  }
  return i - from;
}

// [sign] digits [point digits] [(E|e) [sign] digit digits*], the mantissa holding
// at least one digit or the point, and nothing left over.
bool ParseNumber(const Text& t, NumberParts& p) {
  int i = 0;
  if (i < t.Length && (t.Chars[i] == '+' || t.Chars[i] == '-')) {
    p.Negative = t.Chars[i] == '-';
    ++i;
  }
  p.IntStart = i;
  p.IntCount = CountDigits(t, i);
  i += p.IntCount;
  bool point = false;
  if (i < t.Length && t.Chars[i] == '.') {
    point = true;
    ++i;
    p.FracStart = i;
    p.FracCount = CountDigits(t, i);
    i += p.FracCount;
  }
  if (p.IntCount == 0 && !point) {
    return false;
  }
  if (i < t.Length && (t.Chars[i] == 'E' || t.Chars[i] == 'e')) {
    ++i;
    if (i < t.Length && (t.Chars[i] == '+' || t.Chars[i] == '-')) {
      p.ExpNegative = t.Chars[i] == '-';
      ++i;
    }
    p.ExpStart = i;
    p.ExpCount = CountDigits(t, i);
    if (p.ExpCount == 0) {
      return false;
    }
    i += p.ExpCount;
  }
  return i == t.Length;
}

void Append(char*& out, const Text& t, int start, int count) {
  for (int i = start; i < start + count; ++i) {
    *out++ = static_cast<char>(t.Chars[i]);
  }
}

// The validated number in the one form from_chars reads whatever the locale: a
// lone point means zero, and a plus sign is left out.
bool ConvertNumber(const Text& t, const NumberParts& p, double& value) {
  char buffer[MaxTextLength + 8];
  char* out = buffer;
  if (p.Negative) {
    *out++ = '-';
  }
  if (p.IntCount == 0) {
    *out++ = '0';
  }
  Append(out, t, p.IntStart, p.IntCount);
  *out++ = '.';
  if (p.FracCount == 0) {
    *out++ = '0';
  }
  Append(out, t, p.FracStart, p.FracCount);
  if (p.ExpCount > 0) {
    *out++ = 'e';
    if (p.ExpNegative) {
      *out++ = '-';
    }
    Append(out, t, p.ExpStart, p.ExpCount);
  }
  // A value beyond the range of double has no nearest value to round to.
  const std::from_chars_result r = std::from_chars(buffer, out, value);
  return r.ec == std::errc() && r.ptr == out;
}

} // namespace

double TextToFloat(Text text) {
  text = RemoveBlanks(text);
  for (int i = 0; i < text.Length; ++i) {
    if (text.Chars[i] == ',') {
      text.Chars[i] = '.';
    }
  }
  NumberParts parts;
  double value = 0.0;
  if (text.Length == 0 || !ParseNumber(text, parts) || !ConvertNumber(text, parts, value)) {
    ErrorCode = ErrorNotFloat;
    return 0.0;
  }
  ErrorCode = 0;
  return value;
}
