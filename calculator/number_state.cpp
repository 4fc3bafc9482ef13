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

int16_t DigitSum(int16_t value) {
  const int16_t tens = static_cast<int16_t>(value / 10);
  return static_cast<int16_t>(tens + (value - 10 * tens));
}

void SetLocomotiveWeights() {
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    NumberState.Weight[i] = IsEvenPosition(i) ? 2 : 1;
  }
}

void SetWagonWeights() {
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    NumberState.Weight[i] = IsEvenPosition(i) ? 1 : 2;
  }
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
