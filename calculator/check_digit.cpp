#include "calculator/number_state.h"
#include "convert/conversions.h"
#include "platform/cp437.h"
#include "screen/error_box.h"
#include "screen/error_code.h"

namespace {

int16_t CheckDigitOfSum(int16_t sum) {
  const int16_t distance = static_cast<int16_t>(NextTen(sum) - sum);
  return distance == 10 ? 0 : distance;
}

bool CarriesDoubleWeight(int16_t position) {
  return NumberState.IsLocomotive == 1 ? IsEvenPosition(position) : !IsEvenPosition(position);
}

// The digit whose weighted value, reduced to its digit sum, is value.
int16_t DigitOfWeightedValue(int16_t value, bool doubled) {
  if (!doubled) {
    return value;
  }
  return value % 2 == 0 ? static_cast<int16_t>(value / 2) : static_cast<int16_t>((value + 9) / 2);
}

} // namespace

int16_t WeightedSum() {
  int16_t sum = 0;
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    int16_t product = static_cast<int16_t>(NumberState.Weight[i] * NumberState.Digit[i]);
    if (product >= 10) {
      product = DigitSum(product);
    }
    NumberState.Product[i] = product;
    sum = static_cast<int16_t>(sum + product);
  }
  return sum;
}

int16_t NextTen(int16_t sum) {
  return static_cast<int16_t>((sum / 10 + 1) * 10);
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
  int16_t step = 0;
  bool found = false;
  for (int16_t k = s1; k <= s2 && !found; ++k) {
    if (CheckDigitOfSum(k) == given) {
      step = static_cast<int16_t>(k - s1);
      found = true;
    }
  }
  if (!found) {
    return false;
  }
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    if (NumberState.MissingFlag[i] == 1) {
      NumberState.Digit[i] = DigitOfWeightedValue(step, CarriesDoubleWeight(i));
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
