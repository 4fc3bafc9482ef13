/*
 * Hides and shows the text cursor by changing the console's cursor shape; SaveCursorShape must run
 * while the cursor is visible, or ShowCursor would bring back the hidden shape.
 */
#include "platform/console.h"
#include "screen/colours.h"

bool CursorVisible = true;

namespace {
uint16_t SavedCursorShape = StartCursorShape;
} // namespace

void InitCursor() {
  SaveCursorShape();
  ShowCursor();
}

void SaveCursorShape() {
  SavedCursorShape = Console.CursorShape;
}

void HideCursor() {
  Console.CursorShape = HiddenCursorShape;
  CursorVisible = false;
}

void ShowCursor() {
  Console.CursorShape = SavedCursorShape;
  CursorVisible = true;
}
