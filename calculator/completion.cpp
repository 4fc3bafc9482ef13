#include "calculator/completion.h"

#include "calculator/dialogue.h"
#include "calculator/number_state.h"
#include "convert/conversions.h"
#include "platform/cp437.h"
#include "screen/error_box.h"
#include "screen/error_code.h"

namespace {

// What the screens show of each kind.
struct KindRecord {
  VehicleKind Kind;
  Text StatusText;
  Text KindText;
};

constexpr KindRecord Kinds[] = {
    {VehicleKind::Locomotive, Cp("Berechne LOK Nummer."), Cp("LOK-")},
    {VehicleKind::FreightWagon, Cp("Berechne G-Wagen-Nummer."), Cp("G-Wagen-")},
    {VehicleKind::PassengerCoach, Cp("Berechne P-Wagen-Nummer."), Cp("P-Wagen-")},
};

constexpr Text InvalidKindText = Cp("Ungültige-");

const KindRecord& RecordOf(VehicleKind kind) {
  for (const KindRecord& record : Kinds) {
    if (record.Kind == kind) {
      return record;
    }
  }
  return Kinds[0];
}

bool CheckDigitGiven() {
  return NumberState.CheckText.Length > 0 && IsDigit(NumberState.CheckText.Chars[0]);
}

// The given check digit as the arithmetic takes it; a text that is no digit 0-9
// ("12", "7a") solves nothing, so the number stays as typed.
int8_t GivenCheckDigit() {
  const int16_t value = TextToInt(NumberState.CheckText);
  if (TakeErrorCode() != 0 || !InRange(0, 9, value)) {
    return NoCheckDigit;
  }
  return static_cast<int8_t>(value);
}

// The state keeps the positions as the arithmetic left them.
void KeepSteps(const Completion& result) {
  Step steps[MaxPositions];
  WeighPositions(*result.Kind, result.Number, steps);
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    const Step& step = steps[i - 1];
    NumberState.Digit[i] = step.Digit;
    NumberState.Weight[i] = step.Weight;
    NumberState.Product[i] = step.Product;
  }
}

Completion ScreenResult;

} // namespace

void DispatchByLength() {
  NumberState.NumberLength = NumberState.NumberText.Length;
  const KindRule* kind = KindOfLength(NumberState.NumberLength);
  if (kind == nullptr) {
    NumberState.KindText = InvalidKindText;
    return;
  }
  NumberState.IsLocomotive = kind->DoublesEvenPositions ? 1 : 0;
  CompleteNumber(kind->Kind);
  NumberState.KindText = RecordOf(kind->Kind).KindText;
}

void CompleteNumber(VehicleKind kind) {
  const KindRecord& record = RecordOf(kind);
  ShowStatus(record.StatusText);
  MarkMissing();
  if (RuleOf(kind).FirstDigitIsTraction && NumberState.MissingFlag[1] == 1) {
    ChooseTractionType();
  }
  const bool given = CheckDigitGiven();
  VehicleNumber number = NumberOfState();
  number.CheckDigit = given ? GivenCheckDigit() : NoCheckDigit;
  CompleteVehicleNumber(RuleOf(kind), number, ScreenResult);
  KeepSteps(ScreenResult);
  // The screens solve one sought digit at most.
  if (ScreenResult.SoughtCount > 1) {
    ErrorCode = 32;
    ErrorBox(ErrorText(TakeErrorCode()));
    return;
  }
  if (!given) {
    if (ScreenResult.Verdict == Outcome::Computed) {
      NumberState.CheckText = FloatToText(ScreenResult.Number.CheckDigit, 1, 0);
    } else {
      ErrorCode = 31;
      ErrorBox(ErrorText(TakeErrorCode()));
      NumberState.CheckText = Cp("?");
    }
    return;
  }
  // A given check digit is not compared with a complete number here.
  if (ScreenResult.Verdict == Outcome::Completed) {
    RebuildNumberText();
  }
}
