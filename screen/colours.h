#pragma once
// The colour scheme, the text cursor, the wait for any key and the text writers.

#include <cstdint>

#include "platform/text.h"

extern uint8_t DefaultTextColour;
extern uint8_t DefaultBackColour;
extern uint8_t TitleColour;
extern uint8_t FooterColour;
extern uint8_t HintColour;
extern bool CursorVisible;

// Start-up: scheme 15 on 0 applied and the whole screen cleared.
void InitColours();
void ResetColours();
bool IsColourDisplay();
void InverseOn();
void InverseOff();
void BlinkOn();
void BlinkOff();

// Start-up, after the help start-up: shape saved, cursor shown.
void InitCursor();
void SaveCursorShape();
void HideCursor();
void ShowCursor();

// Any key, an extended key consumed whole.
void WaitKey();

void FillRow(uint8_t column, uint8_t row, uint8_t count, uint8_t character);
void FillColumn(uint8_t column, uint8_t row, uint8_t count, uint8_t character);
void WriteAt(uint8_t column, uint8_t row, Text text);
void WriteInverseAt(uint8_t column, uint8_t row, Text text);
void WriteColouredAt(uint8_t column, uint8_t row, uint8_t colour, Text text);
void WriteCentred(uint8_t left, uint8_t right, uint8_t row, Text text, bool inverse, bool blink);
