/*
 * Declares the window functions and the state they share: the window in force, the table of
 * records and the flags that tell which records count. A window must be opened before it is left
 * or selected; calls with an unopened or out-of-range number are ignored.
 */
#pragma once
// Numbered framed windows and the record of the console window in force.

#include <cstdint>

#include "platform/text.h"

constexpr uint8_t FrameNone = 0;
constexpr uint8_t FrameSingle = 1;
constexpr uint8_t FrameDouble = 2;
// DrawFrame selects its frame by the edge character.
constexpr uint8_t FrameStyleSingle = 196;
constexpr uint8_t FrameStyleDouble = 205;

constexpr int MaxWindows = 25;

// Both edges belong to the window, so it has Bottom - Top + 1 rows.
struct WindowRect {
  uint8_t Left, Top, Right, Bottom;
};

// The rectangle includes the border cells; the text area is one cell smaller on each side.
struct WindowRecord {
  uint8_t Left, Top, Right, Bottom;
  // Holds FrameNone, FrameSingle or FrameDouble, not one of DrawFrame's FrameStyle values.
  uint8_t FrameStyle;
  uint8_t TextColour, BackColour;
  uint8_t CursorX, CursorY;
  Text Title, Footer;
};

extern WindowRect CurrentWindow;
// Slots 1 to 25; index 0 is unused.
extern WindowRecord WindowTable[MaxWindows + 1];
extern bool WindowDefined[MaxWindows + 1];

void InitWindows();
void SetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
void FullScreen();
void GetWindowAndCursor(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom,
                        uint8_t& column, uint8_t& row);
void RestoreWindowAndCursor(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                            uint8_t column, uint8_t row);
void DrawFrame(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t style, bool clear,
               Text title, Text footer);
void CheckColours(uint8_t& textColour, uint8_t& backColour);
void OpenWindow(uint8_t number, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                uint8_t frame, uint8_t textColour, uint8_t backColour, Text title, Text footer);
void LeaveWindow(uint8_t number);
void SelectWindow(uint8_t number, bool clear);
