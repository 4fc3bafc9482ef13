#pragma once
// The red error box, the warning tones and the wait for one particular key.

#include <cstdint>

#include "platform/text.h"

extern uint16_t BeepFrequency;
extern uint16_t BeepDuration;
extern bool BeepEnabled;

// Shows the message, beeps, waits for ESC, puts screen, window and cursor back.
void ErrorBox(Text message);
// The same box without a screen copy, for the stops of the save stack: the
// program ends right after it.
void ErrorBoxWithoutSave(Text message);

void Beep();
void BeepTimes(int16_t count);
void WaitForKeyCode(uint8_t code);
