#include "calculator/completion.h"

#include "calculator/dialogue.h"
#include "calculator/number_state.h"
#include "convert/conversions.h"
#include "platform/cp437.h"
#include "screen/error_box.h"
#include "screen/error_code.h"

namespace {

struct KindRecord {
  VehicleKind Kind;
  int16_t Length;
  uint8_t IsLocomotive;
  Text StatusText;
  Text KindText;
  void (*SetWeights)();
  bool AsksTractionType;
};

constexpr KindRecord Kinds[] = {
    {VehicleKind::Locomotive, 6, 1, Cp("Berechne LOK Nummer."), Cp("LOK-"), SetLocomotiveWeights,
     true},
    {VehicleKind::FreightWagon, 7, 0, Cp("Berechne G-Wagen-Nummer."), Cp("G-Wagen-"),
     SetWagonWeights, false},
    {VehicleKind::PassengerCoach, 11, 0, Cp("Berechne P-Wagen-Nummer."), Cp("P-Wagen-"),
     SetWagonWeights, false},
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

int16_t SoughtPositions() {
  int16_t count = 0;
  for (int16_t i = 1; i <= UsedPositions(); ++i) {
    count = static_cast<int16_t>(count + NumberState.MissingFlag[i]);
  }
  return count;
}

bool CheckDigitGiven() {
  return NumberState.CheckText.Length > 0 && IsDigit(NumberState.CheckText.Chars[0]);
}

} // namespace

void DispatchByLength() {
  NumberState.NumberLength = NumberState.NumberText.Length;
  for (const KindRecord& record : Kinds) {
    if (record.Length == NumberState.NumberLength) {
      NumberState.IsLocomotive = record.IsLocomotive;
      CompleteNumber(record.Kind);
      NumberState.KindText = record.KindText;
      return;
    }
  }
  NumberState.KindText = InvalidKindText;
}

void CompleteNumber(VehicleKind kind) {
  const KindRecord& record = RecordOf(kind);
  ShowStatus(record.StatusText);
  MarkMissing();
  if (record.AsksTractionType && NumberState.MissingFlag[1] == 1) {
    ChooseTractionType();
  }
  const int16_t sought = SoughtPositions();
  if (sought > 1) {
    ErrorCode = 32;
    ErrorBox(ErrorText(TakeErrorCode()));
    return;
  }
  record.SetWeights();
  if (!CheckDigitGiven()) {
    ComputeCheckDigit();
    return;
  }
  if (sought == 0) {
    return;
  }
  ReadDigits();
  const int16_t s1 = WeightedSum();
  SetMissingToNine();
  const int16_t s2 = WeightedSum();
  if (SolveMissingDigit(s1, s2)) {
    RebuildNumberText();
  }
}
