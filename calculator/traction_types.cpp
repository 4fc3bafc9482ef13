#include "calculator/completion.h"
#include "calculator/number_state.h"
#include "convert/conversions.h"
#include "platform/cp437.h"
#include "screen/pick_list.h"
#include "screen/save_stack.h"
#include "screen/windows.h"

namespace {

// The first digit of a locomotive number names its traction type; entry i
// stands for the digit i - 1.
constexpr PickItem TractionTypeList[MaxPickItems] = {
    {Cp("0 Dampf-Lok"), 1, 1, {}},
    {Cp("1 Elektro-Lok"), 1, 2, {}},
    {Cp("2 Verbrenungsmotor (Diesel)"), 1, 3, {}},
    {Cp("3 Kleindiesellok  "), 1, 4, {}},
    {Cp("4 Elektrische Triebwagen (ET)"), 1, 5, {}},
    {Cp("5 Accu-Triebwagen"), 1, 6, {}},
    {Cp("6 Triebwagen mit Verbrennungsmotor (VT)"), 1, 7, {}},
    {Cp("7 Schienenbusse/Bahndienstfahrzeuge"), 1, 8, {}},
    {Cp("8 Steuerwagen für ET"), 1, 9, {}},
    {Cp("9 Steuerwagen für VT"), 1, 10, {}},
};
constexpr uint8_t TractionTypeCount = 10;
// The list takes the place of the work window, under the header's number.
constexpr uint8_t ListWindow = 1;

} // namespace

void ChooseTractionType() {
  PushScreen();
  OpenWindow(ListWindow, 1, 8, 79, 22, FrameSingle, 1, 0, Cp("Traktionsart"), Text{});
  NumberState.TractionChoice = PickList(TractionTypeList, TractionTypeCount, 1, false);
  LeaveWindow(ListWindow);
  FullScreen();
  PopScreen();
  const Text digit = FloatToText(NumberState.TractionChoice - 1, 1, 0);
  NumberState.NumberText.Chars[0] = digit.Chars[0];
  NumberState.MissingFlag[1] = 0;
}
