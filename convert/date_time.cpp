#include "convert/date_time.h"

#include "convert/conversions.h"
#include "platform/cp437.h"

namespace {

// Without RemoveBlanks: a date leaves ErrorCode alone.
Text DatePart(int16_t value) {
  const Text digits = FloatToText(value, 1, 0);
  return digits.Length == 1 ? Cp("0") + digits : digits;
}

Text TimePart(int16_t value) {
  const Text digits = RemoveBlanks(FloatToText(value, 2, 0));
  return digits.Length == 1 ? Cp("0") + digits : digits;
}

} // namespace

Text DateText(int16_t day, int16_t month, int16_t year) {
  if (!InRange(1, 31, day) || !InRange(1, 12, month) || !InRange(1900, 2099, year)) {
    return Cp("00.00.0000");
  }
  return DatePart(day) + Cp(".") + DatePart(month) + Cp(".") + FloatToText(year, 4, 0);
}

Text TimeText(int16_t hours, int16_t minutes, int16_t seconds, int16_t hundredths, bool withSeconds,
              bool withHundredths) {
  // Every part is checked, shown or not.
  if (!InRange(0, 23, hours) || !InRange(0, 59, minutes) || !InRange(0, 59, seconds) ||
      !InRange(0, 99, hundredths)) {
    hours = minutes = seconds = hundredths = 0;
  }
  Text text = TimePart(hours) + Cp(":") + TimePart(minutes);
  if (withSeconds) {
    text += Cp(":") + TimePart(seconds);
    if (withHundredths) {
      text += Cp(":") + TimePart(hundredths);
    }
  }
  return text;
}
