/*
 * Keeps screen copies with their cursor positions on a stack and ends the program when a copy
 * cannot be taken. ScreenDepth is the index of the top entry, 0 when empty, and each push needs
 * its own pop. The window in force is not part of a copy, so callers must keep it themselves.
 */
#include "screen/save_stack.h"

#include "convert/conversions.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/error_box.h"
#include "screen/windows.h"

uint8_t ScreenDepth = 0;
SavedScreen SavedScreens[MaxSavedScreens + 1];

namespace {

// The program cannot go on without a screen copy: the user reads why, then the
// console is left as it was found.
[[noreturn]] void StopProgram(Text message) {
  // ErrorBox would call PushScreen, which could fail again and lead back here without end.
  ErrorBoxWithoutSave(message);
  ConsoleNormalColours();
  FullScreen();
  ConsoleClearWindow();
  PlatformEndProgram(0);
}

[[noreturn]] void StopForHeap() {
  StopProgram(Cp(" Nicht genügend Speicherplatz auf dem Heap. Programm wird abgebrochen!"));
}

} // namespace

void PushScreen() {
  if (ScreenDepth >= MaxSavedScreens) {
    StopProgram(Cp("Mehr als ") + FloatToText(MaxSavedScreens, 3, 0) +
                Cp(" Bild(er) auf dem Heap. Programm wird abgebrochen!"));
  }
  HeapGuard(ScreenImageSize);
  auto* image = static_cast<uint8_t*>(HeapAllocate(ScreenImageSize));
  if (image == nullptr) {
    StopForHeap();
  }
  // The depth rises only once the block is held, so a counted entry has an image.
  ++ScreenDepth;
  SavedScreen& entry = SavedScreens[ScreenDepth];
  entry.CursorX = ConsoleWhereX();
  entry.CursorY = ConsoleWhereY();
  entry.Image = image;
  CopyScreenOut(image);
}

void PopScreen() {
  // A pop on an empty stack does nothing.
  if (ScreenDepth == 0) {
    return;
  }
  SavedScreen& entry = SavedScreens[ScreenDepth];
  CopyScreenIn(entry.Image, false);
  HeapFree(entry.Image, ScreenImageSize);
  entry.Image = nullptr;
  ConsoleGotoXY(entry.CursorX, entry.CursorY);
  --ScreenDepth;
}

void CopyScreenOut(uint8_t* image) {
  ConsoleCopyOut(image);
}

void CopyScreenIn(const uint8_t* image, bool fullScreen) {
  ConsoleCopyIn(image);
  if (fullScreen) {
    FullScreen();
  }
}

void HeapGuard(int32_t size) {
  if (HeapMaxAvail() < size) {
    StopForHeap();
  }
}
