#include "calculator/number_state.h"

#include "convert/conversions.h"
#include "screen/error_code.h"

NumberStateRecord NumberState;

int16_t UsedPositions() {
  if (NumberState.NumberLength < 0) {
    return 0;
  }
  if (NumberState.NumberLength > MaxPositions) {
    return MaxPositions;
  }
  return NumberState.NumberLength;
}

bool IsEvenPosition(int16_t position) {
  return position % 2 == 0;
}

namespace {

void SetWeights(VehicleKind kind) {
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    NumberState.Weight[i] = WeightOf(RuleOf(kind), i);
  }
}

} // namespace

void SetLocomotiveWeights() {
  SetWeights(VehicleKind::Locomotive);
}

void SetWagonWeights() {
  SetWeights(VehicleKind::FreightWagon);
}

void ReadDigits() {
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    NumberState.Digit[i] = TextToInt(CopyText(NumberState.NumberText, i, 1));
  }
}

void ReadDigitsStrict() {
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    if (!IsDigit(NumberState.NumberText.Chars[i - 1])) {
      ErrorCode = 31;
      return;
    }
    NumberState.Digit[i] = TextToInt(CopyText(NumberState.NumberText, i, 1));
  }
}

void MarkMissing() {
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    if (!IsDigit(NumberState.NumberText.Chars[i - 1])) {
      NumberState.MissingFlag[i] = 1;
    }
  }
}

void SetMissingToNine() {
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    if (NumberState.MissingFlag[i] == 1) {
      NumberState.Digit[i] = 9;
    }
  }
}

VehicleNumber NumberOfState() {
  VehicleNumber number;
  number.Length = UsedPositions();
  for (int16_t i = 1; i <= number.Length; ++i) {
    const uint8_t c = NumberState.NumberText.Chars[i - 1];
    number.Digit[i - 1] = IsDigit(c) ? static_cast<int8_t>(c - '0') : SoughtDigit;
  }
  return number;
}
