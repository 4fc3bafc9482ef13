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
    {Cp(TractionLabels[0]), 1, 1, {}}, {Cp(TractionLabels[1]), 1, 2, {}},
    {Cp(TractionLabels[2]), 1, 3, {}}, {Cp(TractionLabels[3]), 1, 4, {}},
    {Cp(TractionLabels[4]), 1, 5, {}}, {Cp(TractionLabels[5]), 1, 6, {}},
    {Cp(TractionLabels[6]), 1, 7, {}}, {Cp(TractionLabels[7]), 1, 8, {}},
    {Cp(TractionLabels[8]), 1, 9, {}}, {Cp(TractionLabels[9]), 1, 10, {}},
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
