#include "calculator/main_loop.h"

#include "calculator/completion.h"
#include "calculator/dialogue.h"
#include "calculator/number_state.h"
#include "fields/edit_field.h"
#include "fields/key_codes.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "screen/colours.h"

void ClearNumberState() {
  for (int i = 1; i <= MaxPositions; ++i) {
    NumberState.Digit[i] = 0;
    NumberState.MissingFlag[i] = 0;
    NumberState.Weight[i] = 0;
    NumberState.Product[i] = 0;
  }
  NumberState.TractionChoice = 0;
  ConsoleClearWindow();
}

void RunProgram() {
  StartUp();
  ShowNotice();
  for (;;) {
    // ESC in the check digit field lets its number finish; the program ends here.
    if (ExitKey == KeyEsc) {
      ShowNotice();
      PlatformEndProgram(0);
    }
    ShowStartScreen();
    ClearNumberState();
    EnterNumber();
    if (ExitKey == KeyEsc) {
      ShowNotice();
      ConsoleClearWindow();
      PlatformEndProgram(0);
    }
    EnterCheckDigit();
    ShowEnteredNumber();
    DispatchByLength();
    ShowResult();
    // The key that ends the result is not looked at: ESC here starts the next number too.
    WaitKey();
  }
}
