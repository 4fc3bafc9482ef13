#pragma once
// What a field accepts when a key tries to end it.

#include <cstdint>

#include "platform/text.h"

enum class FieldKind : uint8_t {
  Text = 0,
  RealNumber = 1,
  IntegerNumber = 2,
  Date = 3,
  Time = 4,
  YesNo = 5
};

// Agree (true) or refuse; a date or time is rewritten into its standard form.
// The caller sounds the tone on refusal. kind is already settled (0 to 5).
bool ExitCheck(uint8_t kind, Text& text);
