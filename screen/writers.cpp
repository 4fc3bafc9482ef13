#include "platform/console.h"
#include "screen/colours.h"

void FillRow(uint8_t column, uint8_t row, uint8_t count, uint8_t character) {
  ConsoleGotoXY(column, row);
  for (int i = 0; i < count; ++i) {
    ConsoleWriteChar(character);
  }
}

void FillColumn(uint8_t column, uint8_t row, uint8_t count, uint8_t character) {
  for (int i = 0; i < count; ++i) {
    ConsoleGotoXY(column, static_cast<uint8_t>(row + i));
    ConsoleWriteChar(character);
  }
}

void WriteAt(uint8_t column, uint8_t row, Text text) {
  ConsoleGotoXY(column, row);
  ConsoleWriteText(text);
}

void WriteInverseAt(uint8_t column, uint8_t row, Text text) {
  InverseOn();
  WriteAt(column, row, text);
  InverseOff();
}

// A colour equal to the background would hide the text, and a monochrome display
// shows the scheme's colours only.
void WriteColouredAt(uint8_t column, uint8_t row, uint8_t colour, Text text) {
  if (colour != DefaultBackColour && IsColourDisplay()) {
    ConsoleTextColour(colour);
    WriteAt(column, row, text);
    ConsoleTextColour(DefaultTextColour);
  } else {
    WriteAt(column, row, text);
  }
}

void WriteCentred(uint8_t left, uint8_t right, uint8_t row, Text text, bool inverse, bool blink) {
  // Integer division truncates toward zero, so a text wider than the range starts
  // left of it by half the excess.
  const auto column = static_cast<uint8_t>(left + (right - left - text.Length) / 2);
  if (inverse) {
    InverseOn();
  }
  if (blink) {
    BlinkOn();
  }
  WriteAt(column, row, text);
  if (inverse) {
    InverseOff();
  }
  if (blink) {
    BlinkOff();
  }
}
