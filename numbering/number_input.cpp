#include "numbering/number_input.h"

#include "numbering/db_number.h"
#include "numbering/letter_code.h"

namespace {

// The letter code written in front of the number, as formation lists write it
// ("Eanos 31 80 5377 614-8"), is no marking, and is kept in the report's
// Mark.LetterCode. Behind the number a word of its form is as often a note
// ("Gleis"), which stays no mark.
constexpr LetterCodeReader LetterCodeBeside = [](std::string_view word, bool front) {
  return front && IsLetterCode(word);
};

} // namespace

void CompleteInput(NumberReport& report) {
  // Marks are taken off first, so that their letters never reach the digits.
  ReadMarkedNumber(report.Input, report.Reading, report.Mark, LetterCodeBeside);
  if (report.InputBytes > report.Input.size()) {
    // Too long to be a number, so nothing behind it is its marking either.
    report.Reading.Error = ReadingError::TooLong;
    report.Reading.Kind = nullptr;
    report.Mark = Marking{};
  }
  report.Decoded = false;
  report.Found = 0;
  if (report.Reading.Error != ReadingError::None) {
    return;
  }
  Completion& result = report.Result;
  CompleteVehicleNumber(*report.Reading.Kind, report.Reading.Number, result);
  if (!IsEvn(result.Number)) {
    return;
  }
  if (IsUnique(StatusOf(report))) {
    DecodeEvn(result.Number, report.Fields);
    report.Found = WarningsOf(report.Fields, report.Mark);
    report.Decoded = true;
  }
  // A correction is no less plausible for a warning the number as given has already.
  if (result.CandidateCount > 0 || result.CorrectionCount > 0) {
    OrderPlausibleFirst(result, report.Mark, report.Found);
  }
}

const VehicleNumber& ShownNumber(const NumberReport& report) {
  return report.Result.Verdict == Outcome::Wrong ? report.Reading.Number : report.Result.Number;
}

std::string_view KindWordOf(const NumberReport& report) {
  const PrintedNumber& reading = report.Reading;
  if (reading.Kind == nullptr) {
    return "";
  }
  if (reading.Number.Length != EvnLength) {
    return reading.Kind->Word;
  }
  // Decoding found the kind of a unique number already.
  return EvnKindWord(report.Decoded ? report.Fields.Kind : EvnKindOf(reading.Number));
}

ResultStatus StatusOf(const NumberReport& report) {
  if (report.Reading.Error != ReadingError::None) {
    return ResultStatus::Invalid;
  }
  switch (report.Result.Verdict) {
  case Outcome::Valid:
    return ResultStatus::Valid;
  case Outcome::Wrong:
    return ResultStatus::Wrong;
  case Outcome::Computed:
  case Outcome::Completed:
    return ResultStatus::Completed;
  case Outcome::Ambiguous:
    return ResultStatus::Ambiguous;
  case Outcome::TooManySought:
    break;
  }
  return ResultStatus::Invalid;
}

std::string_view StatusName(ResultStatus status) {
  constexpr std::string_view Names[] = {"valid", "wrong", "completed", "ambiguous", "invalid"};
  return Names[static_cast<int>(status)];
}

const char* TractionOf(const NumberReport& report, const VehicleNumber& number) {
  const PrintedNumber& reading = report.Reading;
  if (reading.Kind == nullptr || !reading.Kind->FirstDigitIsTraction ||
      !IsSought(reading.Number, 0) || IsSought(number, 0)) {
    return nullptr;
  }
  return TractionLabels[number.Digit[0]];
}

namespace {

bool IsRight(const NumberReport& report) {
  const ResultStatus status = StatusOf(report);
  return status == ResultStatus::Valid || status == ResultStatus::Completed;
}

} // namespace

bool EvnOfReport(const NumberReport& report, VehicleNumber& evn) {
  return IsRight(report) && report.Result.Number.Length == 6 &&
         EvnOfDbNumber(report.Result.Number, evn);
}

bool DbNumberOfReport(const NumberReport& report, VehicleNumber& db) {
  return IsRight(report) && report.Decoded && DbNumberOfEvn(report.Result.Number, db);
}

bool IsReckoned(const NumberReport& report) {
  return report.Reading.Error == ReadingError::None &&
         report.Result.Verdict != Outcome::TooManySought;
}
