#pragma once
// The one-line edit field.

#include <cstdint>

#include "platform/text.h"

// The key that ended the last field of the number calculator; 0 at start.
extern uint8_t ExitKey;

Text EditField(uint8_t column, uint8_t row, uint8_t width, uint8_t kind, bool cursorAtStart,
               bool highlight, bool stayOpenWhenFull, Text prompt, Text initialText, Text hint,
               uint8_t& exitKey);
// Alt+H in any field: the help topic on the field itself.
void FieldHelp();
