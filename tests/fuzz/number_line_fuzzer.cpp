// Any bytes as a list of numbers, in lines as the list reader gives them, and
// as an argument: every line is read alike both ways and gets a report, the
// text report is printable (in ASCII where the first byte asks) and the JSON
// report is one line of valid JSON; the output buffer is flushed at places
// that byte picks.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "command_line/line_reader.h"
#include "command_line/number_report.h"
#include "command_line/report_writer.h"
#include "numbering/printed_number.h"

// The checks take no part in the coverage: their branches are no paths of the
// program to find, and traced they cost several times what the reports do.
#pragma clang attribute push(__attribute__((no_sanitize("coverage"))), apply_to = function)

#include "tests/fuzz/report_check.h"

namespace {

using report_check::Fail;

NumberReport Report;
LineReader Reader; // large: set up once, never cleared
std::string_view Input;
size_t At = 0;

long ReadInput(char* buffer, size_t size) {
  const size_t n = size < Input.size() - At ? size : Input.size() - At;
  std::memcpy(buffer, Input.data() + At, n);
  At += n;
  return static_cast<long>(n);
}

// The common printed forms' shortcut leaves every field of the reading as the
// byte-by-byte reading does, the digits beyond the number's length included.
void CheckReading(std::string_view text) {
  PrintedNumber read;
  PrintedNumber general;
  ReadPrintedNumber(text, read);
  ReadPrintedNumberByteByByte(text, general);
  if (read.Error != general.Error || read.Kind != general.Kind || read.Count != general.Count ||
      read.BadAt != general.BadAt || read.Number.Length != general.Number.Length ||
      read.Number.CheckDigit != general.Number.CheckDigit ||
      std::memcmp(read.Number.Digit, general.Number.Digit, sizeof read.Number.Digit) != 0) {
    Fail();
  }
}

void CheckLine(const InputLine& line, const report_check::OutputPick& pick) {
  CheckReading(line.Text);
  Report.Input = line.Text;
  Report.InputBytes = line.Bytes;
  CompleteInput(Report);
  const ResultStatus status = StatusOf(Report);
  for (int form = 0; form < 3; ++form) {
    report_check::StartCaught(pick, form != 2);
    if (form == 2) {
      WriteReportJson(Report);
    } else {
      WriteReportText(Report, form == 1);
    }
    const std::string_view out = report_check::CaughtSince();
    if (out.empty() || out.back() != '\n') {
      Fail();
    }
    report_check::CheckPrintable(out, pick.Ascii && form != 2);
    if (form == 2 && report_check::CheckJsonLines(out, "{\"input\":") != 1) {
      Fail();
    }
  }
  // A valid or completed number is one answer; its check digit is 0-9.
  if ((status == ResultStatus::Valid || status == ResultStatus::Completed) &&
      (Report.Result.Number.CheckDigit < 0 || Report.Result.Number.CheckDigit > 9)) {
    Fail();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) {
    return 0;
  }
  const report_check::OutputPick pick =
      report_check::PickOutput((data[0] & 1) != 0, (data[0] >> 1) * 9u);
  Input = std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
  At = 0;
  StartLines(Reader, ReadInput, nullptr);
  InputLine line;
  while (NextLine(Reader, line)) {
    CheckLine(line, pick);
  }
  // The whole input as an argument too, which may hold any byte but NUL: line
  // ends and CRs included.
  const size_t length =
      Input.find('\0') == std::string_view::npos ? Input.size() : Input.find('\0');
  line.Text = Input.substr(0, length < KeptLineLength ? length : KeptLineLength);
  line.Bytes = length;
  CheckLine(line, pick);
  return 0;
}

#pragma clang attribute pop
