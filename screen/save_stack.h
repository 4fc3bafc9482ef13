#pragma once
// Copies of the whole screen on the heap, for temporary windows, and the guard
// that stops the program in order when no copy can be taken.

#include <cstdint>

constexpr int MaxSavedScreens = 25;
constexpr int32_t ScreenImageSize = 4000;

struct SavedScreen {
  uint8_t* Image;
  uint8_t CursorX, CursorY;
};

extern uint8_t ScreenDepth;
// Entries 1 to 25; index 0 is unused.
extern SavedScreen SavedScreens[MaxSavedScreens + 1];

void PushScreen();
void PopScreen();
void CopyScreenOut(uint8_t* image);
void CopyScreenIn(const uint8_t* image, bool fullScreen);
// Returns only when the heap can give a block of that size.
void HeapGuard(int32_t size);
