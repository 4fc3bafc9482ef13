#pragma once
// Range and digit tests, reading numbers from text and writing them as text.
// Readers report through ErrorCode: 0 on success, 20 (whole) or 21 (floating point).

#include <cstdint>

#include "platform/text.h"

bool InRange(int16_t lo, int16_t hi, int16_t value);
bool FloatInRange(double lo, double hi, double value);
bool IsDigit(uint8_t c);
// ErrorCode 10 for an empty text, else 0.
Text RemoveBlanks(Text text);
int16_t TextToInt(Text text);
double TextToFloat(Text text);
Text FloatToText(double value, uint8_t width, uint8_t decimals);
