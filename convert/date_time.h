#pragma once
// The fixed texts of a date and a time, doubling as validity tests.

#include <cstdint>

#include "platform/text.h"

// "00.00.0000" unless day 1-31, month 1-12, year 1900-2099.
Text DateText(int16_t day, int16_t month, int16_t year);
// Zeros in the same layout unless every part is in range.
Text TimeText(int16_t hours, int16_t minutes, int16_t seconds, int16_t hundredths, bool withSeconds,
              bool withHundredths);
