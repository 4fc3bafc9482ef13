// The report for people: one line per input, in the screens' words, with
// candidates and corrections below it and, when asked, the reckoning.

#include <cstring>
#include <string_view>

#include "command_line/colour.h"
#include "command_line/decoding_pieces.h"
#include "command_line/decoding_text.h"
#include "command_line/number_report.h"
#include "command_line/report_writer.h"
#include "numbering/number_texts.h"

namespace {

constexpr size_t NumberColumn = 13;
constexpr size_t KindColumn = ShortKindColumns;
// An unreadable input is shown only so far; the reason says the rest.
constexpr size_t ShownInput = 40;

// The label without the blanks that pad it in the screens' list.
std::string_view Trimmed(const char* label) {
  std::string_view text = label;
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

void OutPosition(int position) {
  Out("Stelle ");
  OutInt(position);
}

// A candidate or correction: a 12-digit number as painted, the others as the
// screens show them.
void OutListedNumber(const VehicleNumber& number) {
  if (IsEvn(number)) {
    OutPrinted(number);
  } else {
    OutNumber(number);
  }
}

void OutVerdict(const NumberReport& report, ResultStatus status) {
  // Most lines of a list: no text need be made for them.
  if (status == ResultStatus::Valid) {
    Out(RightVerdict);
    return;
  }
  TextBuffer text;
  PutVerdict(text, report);
  Out(TextOf(text));
}

void OutStepLine(int position, const Step& step) {
  Out("  ");
  OutPosition(position);
  Out(": Ziffer ");
  OutInt(step.Digit);
  Out(" · Gewicht ");
  OutInt(step.Weight);
  Out(" = ");
  const int product = step.Digit * step.Weight;
  OutInt(product);
  if (product > 9) {
    Out(", Quersumme ");
    OutInt(product / 10);
    Out(" + ");
    OutInt(product % 10);
    Out(" = ");
    OutInt(step.Product);
  }
  OutChar('\n');
}

// Position by position, the sum, the next ten and the check digit.
void OutReckoning(const Completion& result, const Step* steps) {
  const VehicleNumber& number = result.Number;
  for (int i = 0; i < number.Length; ++i) {
    OutStepLine(i + 1, steps[i]);
  }
  Out("  Summe: ");
  for (int i = 0; i < number.Length; ++i) {
    if (i > 0) {
      Out(" + ");
    }
    OutInt(steps[i].Product);
  }
  Out(" = ");
  OutInt(result.Sum);
  Out("\n  nächster Zehner: ");
  const int next = NextTen(result.Sum);
  OutInt(next);
  Out("\n  Prüfziffer: ");
  OutInt(next);
  Out(" - ");
  OutInt(result.Sum);
  Out(" = ");
  OutInt(next - result.Sum);
  if (next - result.Sum == 10) {
    Out(", also 0");
  }
  OutChar('\n');
}

// How the one sought digit follows from the check digit.
void OutSolving(const NumberReport& report, const Step* steps) {
  const Completion& result = report.Result;
  const VehicleNumber& given = report.Reading.Number;
  int sought = 0;
  while (!IsSought(given, sought)) {
    ++sought;
  }
  const Step& step = steps[sought];
  const int others = result.Sum - step.Product;
  Out("  ");
  OutPosition(sought + 1);
  Out(" gesucht (Gewicht ");
  OutInt(step.Weight);
  Out("), die übrigen Stellen ergeben ");
  OutInt(others);
  Out("\n  Prüfziffer ");
  OutInt(given.CheckDigit);
  Out(" verlangt den Beitrag ");
  OutInt(step.Product);
  Out(" (");
  OutInt(others);
  Out(" + ");
  OutInt(step.Product);
  Out(" = ");
  OutInt(result.Sum);
  Out("), also die Ziffer ");
  OutInt(step.Digit);
  OutChar('\n');
}

// The known positions of a number that stays open, and why it does.
void OutOpenReckoning(const NumberReport& report, const Step* steps) {
  const Completion& result = report.Result;
  const VehicleNumber& given = report.Reading.Number;
  int sought[MaxSoughtDigits] = {};
  int found = 0;
  for (int i = 0; i < given.Length; ++i) {
    if (!IsSought(given, i)) {
      OutStepLine(i + 1, steps[i]);
      continue;
    }
    sought[found++] = i + 1;
    Out("  ");
    OutPosition(i + 1);
    Out(": gesucht (Gewicht ");
    OutInt(steps[i].Weight);
    Out(")\n");
  }
  Out("  Summe der bekannten Stellen: ");
  OutInt(result.Sum);
  if (found == 1) {
    Out("\n  ohne Prüfziffer gibt jede Ziffer an ");
    OutPosition(sought[0]);
    Out(" eine andere Prüfziffer\n");
  } else if (given.CheckDigit != NoCheckDigit) {
    Out("\n  zu jeder Ziffer an ");
    OutPosition(sought[0]);
    Out(" passt genau eine an ");
    OutPosition(sought[1]);
    OutChar('\n');
  } else {
    Out("\n  ohne Prüfziffer passt jede Ziffer an beiden Stellen\n");
  }
}

void OutExplanation(const NumberReport& report, ResultStatus status) {
  const Completion& result = report.Result;
  Step steps[MaxPositions];
  WeighPositions(*result.Kind, result.Number, steps);
  switch (status) {
  case ResultStatus::Valid:
  case ResultStatus::Wrong:
    OutReckoning(result, steps);
    Out("  gegeben: ");
    OutInt(report.Reading.Number.CheckDigit);
    Out(status == ResultStatus::Valid ? ", richtig\n" : ", falsch\n");
    return;
  case ResultStatus::Completed:
    if (result.Verdict == Outcome::Completed) {
      OutSolving(report, steps);
    }
    OutReckoning(result, steps);
    return;
  case ResultStatus::Ambiguous:
    OutOpenReckoning(report, steps);
    return;
  case ResultStatus::Invalid:
    return;
  }
}

} // namespace

void WriteReportText(const NumberReport& report, bool explain, bool colour) {
  const size_t start = OutCount();
  const bool read = report.Reading.Error == ReadingError::None;
  const ResultStatus status = StatusOf(report);
  // Bytes beyond columns, for the padding: an input may show letters of several bytes.
  size_t wide = 0;
  if (!read) {
    wide = OutInputText(report.Input, ShownInput);
  } else if (status == ResultStatus::Completed) {
    OutNumber(report.Result.Number);
  } else {
    // As given: a wrong number keeps its check digit, the verdict names the right one.
    OutNumber(report.Reading.Number);
  }
  OutPadTo(start, NumberColumn + wide);
  const bool evn = read && IsEvn(report.Reading.Number);
  if (evn) {
    // The kind's word of a 12-digit number comes padded, in the output's characters.
    const Piece& kind =
        KindPiece(EvnKindOf(report.Decoded ? report.Result.Number : report.Reading.Number));
    OutPiece(kind);
  } else if (const Piece* kind = read ? &ShortKindPiece(report.Reading.Kind->Kind) : nullptr;
             kind != nullptr && kind->Length > 0) {
    OutPiece(*kind);
  } else {
    Out("  ");
    const size_t kindStart = OutCount();
    Out(KindWordOf(report));
    OutPadTo(kindStart, KindColumn);
    Out("  ");
  }
  const std::string_view colourStart = colour ? VerdictColour(report) : std::string_view();
  if (!colourStart.empty()) {
    Out(colourStart);
  }
  OutVerdict(report, status);
  if (!colourStart.empty()) {
    Out(ColourEnd);
  }
  OutChar('\n');
  if (report.Decoded) {
    OutDecodingLines(report);
  }
  const Completion& result = report.Result;
  if (status == ResultStatus::Ambiguous) {
    for (int i = 0; i < result.CandidateCount; ++i) {
      Out("  ");
      OutListedNumber(result.Candidates[i]);
      if (const char* traction = TractionOf(report, result.Candidates[i])) {
        Out("  ");
        Out(Trimmed(traction));
      }
      if (evn) {
        OutImplausible(result.Candidates[i], report.Mark, report.Found);
      }
      OutChar('\n');
    }
  }
  if (status == ResultStatus::Wrong) {
    for (int i = 0; i < result.CorrectionCount; ++i) {
      Out("  Korrektur: ");
      OutListedNumber(result.Corrections[i]);
      Out(" (");
      OutChange(report.Reading.Number, result.Corrections[i]);
      OutChar(')');
      if (evn) {
        OutImplausible(result.Corrections[i], report.Mark, report.Found);
      }
      OutChar('\n');
    }
  }
  if (explain && read) {
    OutExplanation(report, status);
    if (status == ResultStatus::Valid || status == ResultStatus::Wrong ||
        status == ResultStatus::Completed) {
      OutDecodingExplained(report);
    }
    // A blank line parts one reckoning from the next.
    OutChar('\n');
  }
}
