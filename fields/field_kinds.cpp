#include "fields/field_kinds.h"

#include "convert/conversions.h"
#include "convert/date_time.h"
#include "platform/cp437.h"
#include "screen/error_code.h"

namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int16_t DaysInMonth(int16_t month, int16_t year) {
  static constexpr int16_t Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (!InRange(1, 12, month)) {
    return 0;
  }
  return static_cast<int16_t>(Days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0));
}

bool AcceptText(Text&) {
  return true;
}

bool AcceptRealNumber(Text& text) {
  TextToFloat(text);
  return TakeErrorCode() == 0;
}

bool AcceptIntegerNumber(Text& text) {
  TextToInt(text);
  return TakeErrorCode() == 0;
}

// The separators at characters 3 and 6 are not looked at. A part that does not
// convert reads as 0 and its code stays in ErrorCode for the next reader.
bool AcceptDate(Text& text) {
  const int16_t day = TextToInt(CopyText(text, 1, 2));
  const int16_t month = TextToInt(CopyText(text, 4, 2));
  const int16_t year = TextToInt(CopyText(text, 7, 4));
  const Text date = DateText(day, month, year);
  // The date text knows only 1 to 31 for every month.
  if (date == Cp("00.00.0000") || !InRange(1, DaysInMonth(month, year), day)) {
    return false;
  }
  text = date;
  return true;
}

// Decided on the parts themselves: the all-zero text stands for a refused time
// and for midnight alike.
bool AcceptTime(Text& text) {
  const int16_t hours = TextToInt(CopyText(text, 1, 2));
  bool converted = TakeErrorCode() == 0;
  const int16_t minutes = TextToInt(CopyText(text, 4, 2));
  converted = TakeErrorCode() == 0 && converted;
  const int16_t seconds = TextToInt(CopyText(text, 7, 2));
  converted = TakeErrorCode() == 0 && converted;
  if (!converted || !InRange(0, 23, hours) || !InRange(0, 59, minutes) ||
      !InRange(0, 59, seconds)) {
    return false;
  }
  text = TimeText(hours, minutes, seconds, 0, true, false);
  return true;
}

// The upper-case letter stays even when the answer is refused.
bool AcceptYesNo(Text& text) {
  if (text.Length == 0) {
    return false;
  }
  if (text.Chars[0] >= 'a' && text.Chars[0] <= 'z') {
    text.Chars[0] = static_cast<uint8_t>(text.Chars[0] - 'a' + 'A');
  }
  return text.Chars[0] == 'J' || text.Chars[0] == 'N';
}

using KindCheck = bool (*)(Text&);

constexpr KindCheck KindChecks[] = {AcceptText, AcceptRealNumber, AcceptIntegerNumber,
                                    AcceptDate, AcceptTime,       AcceptYesNo};

} // namespace

bool ExitCheck(uint8_t kind, Text& text) {
  if (kind >= sizeof KindChecks / sizeof KindChecks[0]) {
    return true;
  }
  return KindChecks[kind](text);
}
