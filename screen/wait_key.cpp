#include "platform/platform.h"
#include "screen/colours.h"

// An extended key arrives as 0 and its scan code; both bytes belong to one press.
void WaitKey() {
  if (PlatformReadKey() == 0) {
    PlatformReadKey();
  }
}
