#pragma once
// Failures travel one way: the failing routine leaves a number here, a caller at
// screen level takes it and shows its message in the error box.

#include <cstdint>

#include "platform/text.h"

extern uint8_t ErrorCode;

uint8_t TakeErrorCode();
// " Fehler " followed by the code's message; " Fehler " alone for an unknown code.
Text ErrorText(uint8_t code);
