// The report for scripts: one JSON object per input, on one line. A long list
// writes millions of them, alike in much but their digits: what codes alone
// decide is made once and copied after, and the members that most numbers leave
// empty go out in one copy each run of them.

#include <cstring>
#include <string_view>

#include "command_line/decoding_text.h"
#include "command_line/number_report.h"
#include "command_line/report_writer.h"
#include "numbering/db_number.h"
#include "numbering/printed_form.h"
#include "numbering/vehicle_series.h"

namespace {

// ,"key": in one copy of a known size: an object has some twenty of them.
template <size_t N> void OutKey(const char (&key)[N]) {
  constexpr size_t length = N - 1;
  OutRoom(length + 4);
  char* out = ReportBuffer.Bytes + ReportBuffer.Used;
  out[0] = ',';
  out[1] = '"';
  std::memcpy(out + 2, key, length);
  out[length + 2] = '"';
  out[length + 3] = ':';
  ReportBuffer.Used += length + 4;
}

// A stretch of ASCII of a known greatest length: its room made once, its bytes
// put through a local pointer (a store through the buffer's own could alias its
// count), and OutUpTo counts them. ASCII is the same in every form of output.
char* OutStretch(size_t most) {
  OutRoom(most);
  return ReportBuffer.Bytes + ReportBuffer.Used;
}

void OutUpTo(const char* end) {
  ReportBuffer.Used = static_cast<size_t>(end - ReportBuffer.Bytes);
}

template <size_t N> char* Put(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + N - 1;
}

// A literal of ASCII in one copy of a known size, which needs no look at the
// form of output.
template <size_t N> void OutAscii(const char (&text)[N]) {
  OutUpTo(Put(OutStretch(N - 1), text));
}

// "00" to "99".
struct DigitPairTable {
  char Of[100][2] = {};
  constexpr DigitPairTable() {
    for (int n = 0; n < 100; ++n) {
      Of[n][0] = static_cast<char>('0' + n / 10);
      Of[n][1] = static_cast<char>('0' + n % 10);
    }
  }
};
constexpr DigitPairTable DigitPairs;

// A field of three or four digits as a string of them, with its leading
// zeros; null where it is not known.
char* PutDigitString(char* out, int value, int digits) {
  if (value == NoField) {
    return Put(out, "null");
  }
  const auto rest = static_cast<unsigned>(value);
  *out++ = '"';
  if (digits == 4) {
    std::memcpy(out, DigitPairs.Of[rest / 100 % 100], 2);
    out += 2;
  } else {
    *out++ = static_cast<char>('0' + rest / 100 % 10);
  }
  std::memcpy(out, DigitPairs.Of[rest % 100], 2);
  out[2] = '"';
  return out + 3;
}

char* PutNumberString(char* out, const VehicleNumber& number) {
  *out++ = '"';
  out = PutNumber(number, out);
  *out++ = '"';
  return out;
}

char* PutPrintedString(char* out, const VehicleNumber& number) {
  *out++ = '"';
  out += WritePrintedForm(number, out);
  *out++ = '"';
  return out;
}

constexpr size_t NumberStringBytes = MaxPositions + 4;
constexpr size_t PrintedStringBytes = MaxPrintedFormLength + 2;

void OutNumberString(const VehicleNumber& number) {
  OutUpTo(PutNumberString(OutStretch(NumberStringBytes), number));
}

void OutPrintedString(const VehicleNumber& number) {
  OutUpTo(PutPrintedString(OutStretch(PrintedStringBytes), number));
}

void OutTextOrNull(std::string_view text) {
  if (text.empty()) {
    Out("null");
  } else {
    OutJsonString(text);
  }
}

// [{"code":...,"text":...}], the texts in the words of the text report.
void OutWarnings(Warnings warnings, const VehicleNumber& number, const Marking& marking) {
  if (warnings == 0) {
    Out("[]");
    return;
  }
  OutChar('[');
  bool first = true;
  for (int i = 0; i < WarningKinds; ++i) {
    const auto warning = static_cast<Warning>(1 << i);
    if ((warnings & warning) == 0) {
      continue;
    }
    Out(first ? "{\"code\":\"" : ",{\"code\":\"");
    first = false;
    Out(WarningCode(warning));
    Out("\",\"text\":");
    const size_t mark = OutMark();
    OutWarningText(warning, number, marking);
    OutAsJsonString(mark);
    OutChar('}');
  }
  OutChar(']');
}

void OutCategoryMember(const SeriesReading& reading) {
  OutAscii(",\"category\":{\"letters\":");
  OutTextOrNull(reading.Letters);
  Out(",\"meaning\":");
  OutJsonString(reading.Meaning);
  Out(",\"layout\":");
  OutTextOrNull(reading.Layout);
  Out(",\"from\":\"");
  Out(FromDigitsOf(reading));
  Out("\"}");
}

// What digits 5-8 say follows from a wagon's fifth digit or its row of the
// core's table, or from a coach's digits 5-6: each object made once, as the
// text list's pieces are.
MadeOutput<160> FreightCategoryObjects[10];
MadeOutput<160> CoachCategoryObjects[100];
constexpr size_t MadeRows = 64; // more than the table has; any beyond are written each time
MadeOutput<160> FreightRowObjects[MadeRows];

MadeOutput<160>* MadeCategoryOf(const EvnFields& fields, SeriesKind kind) {
  if (kind == SeriesKind::Coach) {
    return &CoachCategoryObjects[fields.Series / 100 % 100];
  }
  const FreightSeries* row = FreightSeriesOf(fields.Series);
  if (row == nullptr) {
    return &FreightCategoryObjects[fields.Series / 1000 % 10];
  }
  const auto index = static_cast<size_t>(row - AllFreightSeries().data());
  return index < MadeRows ? &FreightRowObjects[index] : nullptr;
}

// What digits 5-8 of a wagon or coach say, and which digits said it; null for
// any other number.
void OutCategory(const NumberReport& report) {
  const SeriesKind kind = report.Decoded ? SeriesKindOf(report.Fields.Type) : SeriesKind::None;
  if (kind == SeriesKind::None) {
    OutAscii(",\"category\":null");
    return;
  }
  const EvnFields& fields = report.Fields;
  const auto write = [&fields] {
    SeriesReading reading;
    ReadSeries(fields.Type, fields.Series, reading);
    OutCategoryMember(reading);
  };
  if (MadeOutput<160>* made = MadeCategoryOf(fields, kind)) {
    OutMade(*made, write);
  } else {
    write();
  }
}

// The type's and the country's members follow from their codes alone.
MadeOutput<320> TypeObjects[100];
MadeOutput<320> CountryObjects[100];

void OutType(const EvnFields& fields) {
  OutAscii(",\"type\":{\"code\":");
  OutInt(fields.Type);
  Out(",\"meaning\":");
  OutTextOrNull(fields.TypeEntry->Meaning);
  Out(",\"used\":");
  Out(fields.TypeEntry->Used ? "true}" : "false}");
}

void OutCountry(const EvnFields& fields) {
  const CountryCode* country = fields.CountryEntry;
  OutAscii(",\"country\":{\"code\":");
  OutInt(fields.Country);
  Out(",\"name\":");
  OutTextOrNull(country != nullptr ? country->Name : "");
  Out(",\"iso\":");
  OutTextOrNull(country != nullptr ? country->Iso : "");
  Out(",\"marking\":");
  OutTextOrNull(country != nullptr ? country->Marking : "");
  Out(",\"legacy\":");
  Out(country != nullptr && country->Standing == CountryStanding::Legacy ? "true" : "false");
  Out(",\"old_owner\":");
  OutTextOrNull(country != nullptr ? country->OldOwner : "");
  OutChar('}');
}

void OutMarking(const NumberReport& report) {
  const Marking& mark = report.Mark;
  if (mark.Country.empty() && mark.Keeper.empty() && mark.Exchange == 0 &&
      mark.LetterCode.empty()) {
    OutAscii(",\"marking\":null,\"exchange_marks\":[],\"letters\":null");
    return;
  }
  OutKey("marking");
  if (mark.Country.empty() && mark.Keeper.empty()) {
    Out("null");
  } else {
    Out("{\"country\":");
    OutTextOrNull(mark.Country);
    Out(",\"keeper\":");
    OutTextOrNull(mark.Keeper);
    OutChar('}');
  }
  OutKey("exchange_marks");
  OutChar('[');
  const char* comma = "";
  for (const ExchangeMarkEntry& entry : ExchangeMarks) {
    if ((mark.Exchange & entry.Mark) != 0) {
      Out(comma);
      comma = ",";
      Out("{\"mark\":\"");
      Out(entry.Letters);
      Out("\",\"meaning\":");
      OutJsonString(MeaningOf(entry, ShownNumber(report)));
      OutChar('}');
    }
  }
  OutChar(']');
  OutKey("letters");
  OutTextOrNull(mark.LetterCode);
}

// The fields of a unique 12-digit number; null each for any other.
void OutDecoding(const NumberReport& report) {
  const EvnFields& fields = report.Fields;
  if (!report.Decoded) {
    OutAscii(",\"type\":null,\"country\":null,\"series\":null,\"serial\":null,\"db_class\":null");
  } else {
    if (fields.Type >= 0 && fields.Type < 100) {
      OutMade(TypeObjects[fields.Type], [&fields] { OutType(fields); });
    } else {
      OutType(fields);
    }
    if (fields.Country >= 0 && fields.Country < 100) {
      OutMade(CountryObjects[fields.Country], [&fields] { OutCountry(fields); });
    } else {
      OutCountry(fields);
    }
    char* out = OutStretch(64);
    out = Put(out, ",\"series\":");
    out = PutDigitString(out, fields.Series, 4);
    out = Put(out, ",\"serial\":");
    out = PutDigitString(out, fields.Serial, 3);
    out = Put(out, ",\"db_class\":");
    out = PutDigitString(out, fields.DbClass, 3);
    OutUpTo(out);
  }
  OutMarking(report);
  OutCategory(report);
}

void OutLabel(const char* label) {
  if (label == nullptr) {
    Out("null");
  } else {
    OutJsonString(label);
  }
}

// The number, its printed form and its check digit, all null unless one number
// stands for the input.
void OutShown(const NumberReport& report, bool unique) {
  if (!unique) {
    OutAscii(",\"number\":null,\"printed\":null,\"check_digit\":null");
    return;
  }
  const VehicleNumber& shown = ShownNumber(report);
  char* out = OutStretch(48 + NumberStringBytes + PrintedStringBytes + DecimalBytes);
  out = Put(out, ",\"number\":");
  out = PutNumberString(out, shown);
  out = Put(out, ",\"printed\":");
  out = PutPrintedString(out, shown);
  out = Put(out, ",\"check_digit\":");
  out = PutDecimal(out, report.Result.Number.CheckDigit);
  OutUpTo(out);
}

// The DB number and the EVN of the same vehicle, from the right number, and a
// locomotive's traction, which most numbers have none of.
void OutOtherNumbers(const NumberReport& report, ResultStatus status) {
  const char* traction =
      status == ResultStatus::Completed ? TractionOf(report, report.Result.Number) : nullptr;
  VehicleNumber evn, db;
  const bool hasEvn = EvnOfReport(report, evn);
  const bool hasDb = DbNumberOfReport(report, db);
  if (traction == nullptr && !hasEvn && !hasDb) {
    OutAscii(",\"traction\":null,\"evn\":null,\"db_number\":null,\"db_scheme_only\":null");
    return;
  }
  OutKey("traction");
  OutLabel(traction);
  OutKey("evn");
  if (hasEvn) {
    OutNumberString(evn);
  } else {
    Out("null");
  }
  OutKey("db_number");
  if (hasDb) {
    OutNumberString(db);
  } else {
    Out("null");
  }
  // Another keeper's locomotive has a number by the DB's scheme, not a DB number.
  OutKey("db_scheme_only");
  Out(!hasDb ? "null" : KeptByOtherThanDb(report.Mark.Keeper) ? "true" : "false");
}

void OutCandidates(const NumberReport& report) {
  const Completion& result = report.Result;
  OutChar('[');
  for (int i = 0; i < result.CandidateCount; ++i) {
    const VehicleNumber& candidate = result.Candidates[i];
    Out(i == 0 ? "{\"number\":" : ",{\"number\":");
    OutNumberString(candidate);
    Out(",\"printed\":");
    OutPrintedString(candidate);
    if (const char* traction = TractionOf(report, candidate)) {
      Out(",\"traction\":");
      OutLabel(traction);
    }
    const Warnings warnings = WarningsOf(candidate, report.Mark);
    Out(",\"plausible\":");
    Out(ImplausibleBy(warnings, report.Found) == 0 ? "true" : "false");
    Out(",\"warnings\":");
    OutWarnings(Counted(warnings), candidate, report.Mark);
    OutChar('}');
  }
  OutChar(']');
}

void OutCorrections(const NumberReport& report) {
  const Completion& result = report.Result;
  OutChar('[');
  for (int i = 0; i < result.CorrectionCount; ++i) {
    const VehicleNumber& correction = result.Corrections[i];
    Out(i == 0 ? "{\"number\":" : ",{\"number\":");
    OutNumberString(correction);
    Out(",\"printed\":");
    OutPrintedString(correction);
    Out(",\"change\":");
    const size_t mark = OutMark();
    OutChange(report.Reading.Number, correction);
    OutAsJsonString(mark);
    Out(",\"warnings\":");
    OutWarnings(Counted(WarningsOf(correction, report.Mark)), correction, report.Mark);
    OutChar('}');
  }
  OutChar(']');
}

// What speaks against the number and what else it could be.
void OutFindings(const NumberReport& report, ResultStatus status) {
  const Warnings warnings = Counted(report.Found);
  const Warnings notes = report.Found & Notes;
  const bool candidates = status == ResultStatus::Ambiguous && report.Result.CandidateCount > 0;
  const bool corrections = status == ResultStatus::Wrong && report.Result.CorrectionCount > 0;
  if (warnings == 0 && notes == 0 && !candidates && !corrections) {
    OutAscii(",\"warnings\":[],\"notes\":[],\"candidates\":[],\"corrections\":[]");
    return;
  }
  const VehicleNumber& shown = ShownNumber(report);
  OutKey("warnings");
  OutWarnings(warnings, shown, report.Mark);
  OutKey("notes");
  OutWarnings(notes, shown, report.Mark);
  OutKey("candidates");
  if (candidates) {
    OutCandidates(report);
  } else {
    Out("[]");
  }
  OutKey("corrections");
  if (corrections) {
    OutCorrections(report);
  } else {
    Out("[]");
  }
}

// The most bytes of one step.
constexpr size_t StepBytes = 48 + 4 * DecimalBytes;

void OutSteps(const NumberReport& report, bool unique) {
  Step steps[MaxPositions];
  WeighPositions(*report.Result.Kind, report.Result.Number, steps);
  OutChar('[');
  bool first = true;
  for (int i = 0; i < report.Reading.Number.Length; ++i) {
    if (!unique && IsSought(report.Reading.Number, i)) {
      continue;
    }
    const Step& step = steps[i];
    char* out = OutStretch(StepBytes);
    if (!first) {
      *out++ = ',';
    }
    first = false;
    out = Put(out, "{\"position\":");
    out = PutDecimal(out, i + 1);
    out = Put(out, ",\"digit\":");
    out = PutDecimal(out, step.Digit);
    out = Put(out, ",\"weight\":");
    out = PutDecimal(out, step.Weight);
    out = Put(out, ",\"product\":");
    out = PutDecimal(out, step.Product);
    *out++ = '}';
    OutUpTo(out);
  }
  OutChar(']');
}

// ,"status":"...","kind": by the status alone.
MadeOutput<32> StatusMembers[static_cast<int>(ResultStatus::Invalid) + 1];

} // namespace

void WriteReportJson(const NumberReport& report, bool explain) {
  OutChar('{');
  WriteReportJsonMembers(report, explain);
  Out("}\n");
}

void WriteReportJsonMembers(const NumberReport& report, bool explain) {
  const ResultStatus status = StatusOf(report);
  const bool unique = IsUnique(status);
  OutAscii("\"input\":");
  OutJsonString(report.Input.substr(0, MaxPrintedLength));
  OutMade(StatusMembers[static_cast<int>(status)], [status] {
    OutAscii(",\"status\":\"");
    Out(StatusName(status));
    OutAscii("\",\"kind\":");
  });
  if (report.Reading.Kind != nullptr) {
    OutChar('"');
    Out(KindWordOf(report));
    OutChar('"');
  } else {
    Out("null");
  }
  OutShown(report, unique);
  OutOtherNumbers(report, status);
  OutDecoding(report);
  OutFindings(report, status);
  // The reckoning is half an object's bytes: written only for who asks for it.
  if (explain) {
    OutKey("steps");
    if (IsReckoned(report)) {
      OutSteps(report, unique);
    } else {
      Out("[]");
    }
    OutKey("sum");
    if (IsReckoned(report)) {
      OutInt(report.Result.Sum);
    } else {
      Out("null");
    }
  }
  if (status == ResultStatus::Invalid) {
    OutKey("error");
    const size_t mark = OutMark();
    OutReason(report);
    OutAsJsonString(mark);
  } else {
    OutAscii(",\"error\":null");
  }
}
