#include "calculator/number_state.h"
#include "convert/conversions.h"
#include "platform/cp437.h"
#include "screen/error_box.h"
#include "screen/error_code.h"

namespace {

const KindRule& KindOfState() {
  return RuleOf(NumberState.IsLocomotive == 1 ? VehicleKind::Locomotive
                                              : VehicleKind::FreightWagon);
}

} // namespace

int16_t WeightedSum() {
  int16_t sum = 0;
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    NumberState.Product[i] = WeightedValue(NumberState.Weight[i], NumberState.Digit[i]);
    sum = static_cast<int16_t>(sum + NumberState.Product[i]);
  }
  return sum;
}

void ComputeCheckDigit() {
  ReadDigitsStrict();
  if (ErrorCode != 0) {
    ErrorBox(ErrorText(TakeErrorCode()));
    NumberState.CheckText = Cp("?");
    return;
  }
  NumberState.CheckText = FloatToText(CheckDigitOfSum(WeightedSum()), 1, 0);
}

bool SolveMissingDigit(int16_t s1, int16_t s2) {
  const int16_t given = TextToInt(NumberState.CheckText);
  if (ErrorCode != 0) {
    // An unreadable check digit would otherwise be taken as 0.
    TakeErrorCode();
    return false;
  }
  const int16_t step = SoughtWeightedValue(s1, given);
  if (step < 0 || s1 + step > s2) {
    return false;
  }
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    if (NumberState.MissingFlag[i] == 1) {
      NumberState.Digit[i] = DigitOfWeightedValue(step, WeightOf(KindOfState(), i));
      return true;
    }
  }
  return false;
}

void RebuildNumberText() {
  NumberState.NumberText = Text{};
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    NumberState.NumberText += FloatToText(NumberState.Digit[i], 1, 0);
  }
}
