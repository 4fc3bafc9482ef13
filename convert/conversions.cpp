#include "convert/conversions.h"

#include "screen/error_code.h"

namespace {

constexpr uint8_t ErrorEmptyText = 10;
constexpr uint8_t ErrorNotInteger = 20;

constexpr uint8_t Blank = ' ';

} // namespace

bool InRange(int16_t lo, int16_t hi, int16_t value) {
  return lo <= value && value <= hi;
}

bool FloatInRange(double lo, double hi, double value) {
  return lo <= value && value <= hi;
}

bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}

Text RemoveBlanks(Text text) {
  if (text.Length == 0) {
    ErrorCode = ErrorEmptyText;
    return text;
  }
  Text result;
  for (int i = 0; i < text.Length; ++i) {
    if (text.Chars[i] != Blank) {
      result.Chars[result.Length++] = text.Chars[i];
    }
  }
  ErrorCode = 0;
  return result;
}

int16_t TextToInt(Text text) {
  text = RemoveBlanks(text);
  for (int i = 0; i < text.Length; ++i) {
    // A whole number is never written with a point, even where its value is whole.
    if (text.Chars[i] == '.' || text.Chars[i] == ',') {
      ErrorCode = ErrorNotInteger;
      return 0;
    }
  }
  const double value = TextToFloat(text);
  if (TakeErrorCode() != 0 || !FloatInRange(-32768.0, 32767.0, value)) {
    ErrorCode = ErrorNotInteger;
    return 0;
  }
  ErrorCode = 0;
  // A fraction can only come from an exponent, as in 15e-1; it is cut off.
  return static_cast<int16_t>(value);
}
