/*
 * Holds the default colours and applies them to the console. The inverse and blink functions
 * change only the console's colours, and their off halves go back to the defaults, not to what was
 * set before.
 */
#include "screen/colours.h"

#include "platform/console.h"
#include "platform/platform.h"

uint8_t DefaultTextColour = 15;
uint8_t DefaultBackColour = 0;
uint8_t TitleColour = 15;
uint8_t FooterColour = 15;
uint8_t HintColour = 14;

void InitColours() {
  DefaultTextColour = 15;
  DefaultBackColour = 0;
  ResetColours();
  ConsoleClearWindow();
}

void ResetColours() {
  ConsoleTextColour(DefaultTextColour);
  ConsoleTextBackground(DefaultBackColour);
}

bool IsColourDisplay() {
  // Every bit of the mask must be set to count as monochrome.
  return (PlatformEquipmentWord() & EquipmentMonochrome) != EquipmentMonochrome;
}

// The background takes the text colour's low three bits only, so white inverts to
// light grey.
void InverseOn() {
  ConsoleTextBackground(DefaultTextColour);
  ConsoleTextColour(DefaultBackColour);
}

void InverseOff() {
  ConsoleTextBackground(DefaultBackColour);
  ConsoleTextColour(DefaultTextColour);
}

void BlinkOn() {
  // Bit 7 of a text attribute is the blink bit: 15 becomes 143.
  ConsoleTextColour(static_cast<uint8_t>(DefaultTextColour + 128));
}

void BlinkOff() {
  ConsoleTextColour(DefaultTextColour);
}
