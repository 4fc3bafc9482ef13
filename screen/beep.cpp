/*
 * Sounds the warning tone; BeepEnabled silences BeepTimes only, so a direct Beep sounds even when
 * it is false.
 */
#include "platform/platform.h"
#include "screen/error_box.h"

uint16_t BeepFrequency = 500;
uint16_t BeepDuration = 200;
bool BeepEnabled = true;

void Beep() {
  PlatformSound(BeepFrequency);
  PlatformDelay(BeepDuration);
  PlatformNoSound();
}

void BeepTimes(int16_t count) {
  if (!BeepEnabled) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    Beep();
  }
}
