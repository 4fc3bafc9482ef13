#include "command_line/csv_report.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "command_line/csv_reader.h"
#include "command_line/decoding_text.h"
#include "command_line/output_encoding.h"
#include "command_line/report_writer.h"
#include "numbering/column_name.h"
#include "numbering/country_codes.h"
#include "numbering/number_texts.h"
#include "numbering/printed_form.h"
#include "numbering/utf8.h"

namespace {

constexpr size_t ShownName = 80;

enum class RowProblem : uint8_t { None, NoColumn, Unclosed };

// What a row's appended cells are made of.
struct RowResult {
  const TableJob& Job;
  RowProblem Problem;
  ResultStatus Status;
  bool Read; // the number was read: no problem with the row
};

CsvReader Reader;
NumberReport Report;

// The input's bytes that go out as they are: a row's own cells, its line end.
// Most fit in the buffer as it is, and then they are one copy.
inline void OutPassed(std::string_view bytes) {
  ReportBufferRecord& b = ReportBuffer;
  if (b.Used + bytes.size() > b.Capacity) {
    OutBytes(bytes);
  } else if (!bytes.empty()) {
    std::memcpy(b.Bytes + b.Used, bytes.data(), bytes.size());
    b.Used += bytes.size();
  }
}

// Copies Size bytes, a multiple of sixteen, sixteen at a time: of a copy of
// that size at once the compiler makes a string instruction, which is slow to
// start for so few bytes.
template <size_t Size> [[gnu::always_inline]] inline void CopyWhole(char* to, const char* from) {
  static_assert(Size % 16 == 0, "whole moves of sixteen bytes");
  struct Sixteen {
    char Bytes[16];
  };
#pragma GCC unroll 16
  for (size_t i = 0; i < Size; i += 16) {
    Sixteen bytes;
    std::memcpy(&bytes, from + i, sizeof bytes);
    std::memcpy(to + i, &bytes, sizeof bytes);
  }
}

void PassRaw(const char* bytes, size_t size) {
  OutPassed(std::string_view(bytes, size));
}

// Whether a cell holds a byte that makes it quoted. Eight bytes at a time:
// the cells looked at are a long table's warnings, most of them holding none.
bool NeedsQuotes(std::string_view cell, char separator) {
  constexpr uint64_t Ones = 0x0101010101010101ULL, Highs = 0x8080808080808080ULL;
  const uint64_t wanted[] = {Ones * static_cast<uint8_t>(separator), Ones * '"', Ones * '\r',
                             Ones * '\n'};
  size_t i = 0;
  for (; i + 8 <= cell.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, cell.data() + i, sizeof word);
    uint64_t hits = 0;
    for (const uint64_t w : wanted) {
      // A byte of word that equals the wanted one is a zero byte of x.
      const uint64_t x = word ^ w;
      hits |= (x - Ones) & ~x & Highs;
    }
    if (hits != 0) {
      return true;
    }
  }
  for (; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c == separator || c == '"' || c == '\r' || c == '\n') {
      return true;
    }
  }
  return false;
}

// A cell written from mark on is quoted where it must be, or where the row's
// own cells all are.
void CloseCell(size_t mark, char separator, bool quoteAll) {
  if (quoteAll || NeedsQuotes(OutSince(mark), separator)) {
    OutQuoteSince(mark);
  } else {
    OutKeep(mark);
  }
}

void OutColumnName(std::string_view name) {
  bool plain = name.size() <= ShownName;
  for (char c : name) {
    plain = plain && (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  if (plain && ReportBuffer.Form != TextForm::Cp1252) {
    OutBytes(name);
  } else {
    OutInputText(name, ShownName);
  }
}

void OutProblem(const TableJob& job, RowProblem problem) {
  if (problem == RowProblem::Unclosed) {
    Out(UnclosedQuoteText);
  } else if (job.ColumnName.empty()) {
    Out(NoColumnText);
    // Cut as a name is: the cell is held whole until it is quoted or escaped,
    // which a number of more digits than the output buffer holds would outgrow.
    OutInputText(job.ColumnGiven, ShownName);
  } else {
    Out(NoColumnText);
    OutChar('\'');
    OutColumnName(job.ColumnName);
    OutChar('\'');
  }
}

[[gnu::always_inline]] inline void OutStatusCell(const RowResult& row) {
  Out(StatusWord(row.Status));
  if (row.Problem != RowProblem::None) {
    Out(": ");
    OutProblem(row.Job, row.Problem);
  } else if (row.Status == ResultStatus::Invalid) {
    Out(": ");
    OutReason(Report);
  }
}

// The number a row shows: completed, or as given where it was checked or
// stays open.
const VehicleNumber& ShownNumberOf(const RowResult& row) {
  return row.Status == ResultStatus::Completed ? Report.Result.Number : Report.Reading.Number;
}

// The number as it came out, in the grouping painted on vehicles.
[[gnu::always_inline]] inline void OutNumberCell(const RowResult& row) {
  if (row.Status == ResultStatus::Invalid) {
    return;
  }
  // Digits, x, blanks and a hyphen, the same in every form of output: written
  // straight into the buffer.
  OutRoom(MaxPrintedFormLength);
  ReportBuffer.Used += WritePrintedForm(ShownNumberOf(row), ReportBuffer.Bytes + ReportBuffer.Used);
}

[[gnu::always_inline]] inline void OutCheckDigitCell(const RowResult& row) {
  if (IsUnique(row.Status)) {
    OutChar(static_cast<char>('0' + Report.Result.Number.CheckDigit));
  }
}

[[gnu::always_inline]] inline void OutKindCell(const RowResult& row) {
  if (row.Read && Report.Reading.Kind != nullptr) {
    Out(KindWordOf(Report));
  }
}

[[gnu::always_inline]] inline void OutCountryOfRow(const RowResult& row) {
  if (row.Read) {
    OutCountryCell(Report);
  }
}

[[gnu::always_inline]] inline void OutWarningsOfRow(const RowResult& row) {
  if (row.Read) {
    OutWarningsCell(Report);
  }
}

[[gnu::always_inline]] inline void OutCategoryOfRow(const RowResult& row) {
  if (row.Read) {
    OutCategoryCell(Report);
  }
}

// Whether the separator may stand in a cell of the program's own words,
// numbers and kinds: letters, digits, x, hyphens, blanks.
bool MayStandInOwnCells(char separator) {
  const auto c = static_cast<unsigned char>(separator);
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '-' ||
         c == ' ' || c >= 0x80;
}

// Whether a country's name may hold the separator (or a quote): looked at once
// for all names of the register, not for every row of a long table.
bool CountryNamesMayNeedQuotes(char separator) {
  static char checked = 0;
  static bool mayNeed = true;
  if (separator != checked) {
    checked = separator;
    mayNeed = false;
    for (const CountryCode& country : AllCountryCodes()) {
      mayNeed |= country.Name.find(separator) != std::string_view::npos ||
                 country.Name.find('"') != std::string_view::npos;
    }
  }
  return mayNeed;
}

// What an appended cell may hold besides the program's own words, numbers
// and kinds, where a separator may stand or a quote.
enum class CellText : uint8_t { Own, Reason, Country, Warnings, Category };

// The codes that alone decide a row's cell in a column, where one does: the
// cell is made once per code, with its separator and quotes, and copied after.
// -1 where no code decides it.
constexpr int MadeCodes = 100;

int StatusCodeOf(const RowResult& row) {
  // Only the reason of an invalid number is the row's own.
  return row.Problem == RowProblem::None && row.Status != ResultStatus::Invalid
             ? static_cast<int>(row.Status)
             : -1;
}

int KindCodeOf(const RowResult& row) {
  // A decoded 12-digit number's word is that of its decoded kind; a number
  // read with fewer digits has the word of its reading.
  return row.Read && Report.Decoded && Report.Reading.Kind != nullptr &&
                 Report.Reading.Number.Length == EvnLength
             ? static_cast<int>(Report.Fields.Kind)
             : -1;
}

int CountryCodeOf(const RowResult& row) {
  const int country = Report.Fields.Country;
  return row.Read && Report.Decoded && country >= 0 && country < MadeCodes ? country : -1;
}

// A made cell, the separator before it included. Of fixed size, so that its
// copy is a few moves whatever its length.
constexpr size_t MadeCellSize = 64;
// Without initialisers, as all of them are static: their memory starts as
// zeros untouched, and only the pages of those used are ever written.
struct alignas(16) MadeCell {
  char Bytes[MadeCellSize];
  uint8_t Length;
  uint64_t Made; // the MadeStamp it was made under; 0: never (or too long to be)
};

// What a made cell or text holds is good for one table (its separator) and one
// form of output. A table's start makes the ones before it stale without
// touching them, so that only the memory of those used is ever written.
uint64_t MadeTables = 0;

uint64_t MadeStamp() {
  return MadeTables * 4 + static_cast<uint64_t>(OutputForm()) + 1;
}

struct AppendedColumn {
  std::string_view Name;
  CellText Text;
  void (*Write)(const RowResult& row);
  int (*Code)(const RowResult& row); // nullptr where no code decides the cell
};

// The appended columns, in their order.
constexpr AppendedColumn AppendedColumns[] = {
    {AppendedColumnNames[0], CellText::Reason, OutStatusCell, StatusCodeOf},
    {AppendedColumnNames[1], CellText::Own, OutNumberCell, nullptr},
    {AppendedColumnNames[2], CellText::Own, OutCheckDigitCell, nullptr},
    {AppendedColumnNames[3], CellText::Own, OutKindCell, KindCodeOf},
    {AppendedColumnNames[4], CellText::Country, OutCountryOfRow, CountryCodeOf},
    {AppendedColumnNames[5], CellText::Warnings, OutWarningsOfRow, nullptr},
    {AppendedColumnNames[6], CellText::Category, OutCategoryOfRow, nullptr},
};
constexpr size_t Appended = std::size(AppendedColumns);
static_assert(Appended == std::size(AppendedColumnNames), "a writer for every appended column");

// Whether a cell may need quotes, so that it is looked at once written: most
// cells of a long table are written without that.
bool MayNeedQuotes(CellText text, const RowResult& row, bool ownMayNeed, char separator) {
  switch (text) {
  case CellText::Own:
    return ownMayNeed;
  case CellText::Reason:
    return ownMayNeed || row.Status == ResultStatus::Invalid;
  case CellText::Country:
    return row.Read && CountryNamesMayNeedQuotes(separator);
  case CellText::Warnings:
    return row.Read && Report.Found != 0;
  case CellText::Category:
    // Letters, and the slash between a category's letters ("L/S").
    return row.Read && (ownMayNeed || separator == '/');
  }
  return true;
}

// The warnings a type or a country code gives alone follow from the code, and
// a table meets the same few in row after row: their texts are written once per
// code, in the form of output they were made in, and copied after.
constexpr size_t MadeTextSize = 128;
struct alignas(16) MadeText { // static, as MadeCell
  char Bytes[MadeTextSize];
  uint8_t Length;
  uint64_t Made; // as MadeCell's
  // Whether it holds the separator, a quote or a line end, so that its cell is
  // quoted; and whether a quote, which quoting doubles.
  bool MakesQuoted;
  bool HoldsQuote;
};

struct MadeTextTable {
  MadeText UnusedType[MadeCodes];
  MadeText UnassignedCountry[MadeCodes];
  MadeText LegacyCountry[MadeCodes];
  // A note on the type or on the country alone.
  MadeText TypeNote[MadeCodes];
  MadeText CountryNote[MadeCodes];
};
MadeTextTable MadeTexts;

bool HasNote(const TypeCode* entry) {
  return entry != nullptr && !entry->Note.empty();
}

bool HasNote(const CountryCode* entry) {
  return entry != nullptr && !entry->Note.empty();
}

// The slot of a warning whose text one code decides, else nullptr.
inline MadeText* SlotOf(Warning warning, const EvnFields& fields) {
  const bool type = fields.Type >= 0 && fields.Type < MadeCodes;
  const bool country = fields.Country >= 0 && fields.Country < MadeCodes;
  switch (warning) {
  case UnusedTypeCode:
    return type ? &MadeTexts.UnusedType[fields.Type] : nullptr;
  case UnassignedCountry:
    return country ? &MadeTexts.UnassignedCountry[fields.Country] : nullptr;
  case LegacyCountryCode:
    return country ? &MadeTexts.LegacyCountry[fields.Country] : nullptr;
  case SourceUnclear:
    // The notes of the type and of the country: where one has none, the
    // other's code decides the text.
    if (type && !HasNote(fields.CountryEntry)) {
      return &MadeTexts.TypeNote[fields.Type];
    }
    if (country && !HasNote(fields.TypeEntry)) {
      return &MadeTexts.CountryNote[fields.Country];
    }
    return nullptr;
  default:
    return nullptr;
  }
}

// Writes a warning's text once, and keeps it unless it is too long to be made.
[[gnu::noinline]] void MakeText(MadeText& made, Warning warning, const NumberReport& report) {
  const size_t mark = OutMark();
  OutWarningText(warning, ShownNumber(report), report.Mark);
  const std::string_view written = OutSince(mark);
  if (written.size() <= MadeTextSize) {
    std::memcpy(made.Bytes, written.data(), written.size());
    made.Length = static_cast<uint8_t>(written.size());
    made.Made = MadeStamp();
    made.MakesQuoted = NeedsQuotes(written, Reader.Separator);
    made.HoldsQuote = written.find('"') != std::string_view::npos;
  }
  OutTakeBack(mark);
}

// The made text of a warning of the row, made now if it is not yet; nullptr
// where no code decides it or it is too long to be made.
inline const MadeText* MadeTextOf(Warning warning, const NumberReport& report) {
  MadeText* made = SlotOf(warning, report.Fields);
  if (made == nullptr) {
    return nullptr;
  }
  if (made->Made != MadeStamp()) {
    MakeText(*made, warning, report);
  }
  return made->Made == MadeStamp() ? made : nullptr;
}

// Whether the separator may stand in the program's own words, numbers and
// kinds: told once a table.
bool OwnMayNeedQuotes = true;

// The lead of each warning ("; ", "Hinweis: "), as the cell's first and after
// another, of a size that is copied in a few moves; and, as bits by warning,
// which make the cell quoted. Told once a table.
struct alignas(16) LeadBytes {
  char Bytes[16];
  uint8_t Length;
};
LeadBytes Leads[WarningKinds][2];
Warnings FirstLeadsQuoted = 0, LaterLeadsQuoted = 0;

// Whether rows may be written quickly: not where the separator may stand in
// the program's own cells, nor where it is the slash that the category's
// letters, which go out as they are, may hold.
bool QuickRows = false;

void LookAtSeparator(char separator) {
  OwnMayNeedQuotes = MayStandInOwnCells(separator);
  QuickRows = !OwnMayNeedQuotes && separator != '/';
  FirstLeadsQuoted = LaterLeadsQuoted = 0;
  for (int i = 0; i < WarningKinds; ++i) {
    const auto warning = static_cast<Warning>(1 << i);
    for (const bool first : {false, true}) {
      const std::string_view lead = WarningLead(warning, first);
      if (NeedsQuotes(lead, separator)) {
        (first ? FirstLeadsQuoted : LaterLeadsQuoted) |= warning;
      }
      LeadBytes& bytes = Leads[i][first];
      // A lead longer than its room leaves rows to the writing cell by cell.
      QuickRows = QuickRows && lead.size() <= sizeof bytes.Bytes;
      bytes.Length = static_cast<uint8_t>(std::min(lead.size(), sizeof bytes.Bytes));
      std::memcpy(bytes.Bytes, lead.data(), bytes.Length);
    }
  }
}

// Whether the leads of the warnings found make their cell quoted.
bool LeadsMakeQuoted(Warnings found) {
  const auto first = static_cast<Warnings>(found & (0 - found));
  return ((FirstLeadsQuoted & first) | (LaterLeadsQuoted & (found ^ first))) != 0;
}

void OutMadeText(const MadeText& made) {
  OutRoom(MadeTextSize);
  // The whole text, whatever its length: a copy of fixed size is a few moves.
  CopyWhole<MadeTextSize>(ReportBuffer.Bytes + ReportBuffer.Used, made.Bytes);
  ReportBuffer.Used += made.Length;
}

// The made texts of the warnings found, in their order, and whether their cell
// is quoted; false where one has none or holds a quote, which quoting doubles.
// Making one writes, and takes it back: so before the cell is begun.
[[gnu::always_inline]] inline bool GatherMadeTexts(const NumberReport& report,
                                                   const MadeText** texts, bool& quoted) {
  int count = 0;
  quoted = LeadsMakeQuoted(report.Found);
  for (unsigned rest = report.Found; rest != 0; rest &= rest - 1) {
    const auto warning = static_cast<Warning>(rest & (0 - rest));
    const MadeText* made = MadeTextOf(warning, report);
    if (made == nullptr || made->HoldsQuote) {
      return false;
    }
    quoted = quoted || made->MakesQuoted;
    texts[count++] = made;
  }
  return true;
}

// The warnings' cell of a decoded number, with the separator before it, from
// the warnings' made texts: false, and nothing written, where one has none or
// holds a quote. Whether it is quoted is known from its texts and leads
// before it is written, so that it need not be looked at nor moved after.
bool OutMadeWarningsCell(const NumberReport& report, char separator) {
  const MadeText* texts[WarningKinds];
  bool quoted = false;
  if (!GatherMadeTexts(report, texts, quoted)) {
    return false;
  }
  OutChar(separator);
  if (quoted) {
    OutChar('"');
  }
  int k = 0;
  for (unsigned rest = report.Found; rest != 0; rest &= rest - 1) {
    const auto warning = static_cast<Warning>(rest & (0 - rest));
    Out(WarningLead(warning, k == 0));
    OutMadeText(*texts[k++]);
  }
  if (quoted) {
    OutChar('"');
  }
  return true;
}

// One appended cell, its column known when compiled, so that its writing is
// inlined: it runs for every cell of a long table.
template <size_t K>
[[gnu::always_inline]] inline void WriteResultCell(const RowResult& row, bool quoteAll,
                                                   bool ownMayNeed, char separator) {
  constexpr AppendedColumn Column = AppendedColumns[K];
  OutChar(separator);
  if (quoteAll || MayNeedQuotes(Column.Text, row, ownMayNeed, separator)) {
    const size_t mark = OutMark();
    Column.Write(row);
    CloseCell(mark, separator, quoteAll);
  } else {
    Column.Write(row);
  }
}

// The cells made, by column and code. They hold the separator and what it
// makes quoted: a table starts them afresh.
MadeCell MadeCells[Appended][MadeCodes];

// The made cells and texts of the last table, whose separator may be another.
void ForgetMadeCells() {
  ++MadeTables;
}

template <size_t K>
[[gnu::always_inline]] inline void OutResultCell(const RowResult& row, bool quoteAll,
                                                 bool ownMayNeed, char separator) {
  constexpr AppendedColumn Column = AppendedColumns[K];
  if constexpr (Column.Text == CellText::Warnings) {
    if (!quoteAll && row.Read && Report.Decoded && OutMadeWarningsCell(Report, separator)) {
      return;
    }
  }
  // A row whose cells are all quoted has its new ones quoted: never made.
  const int code = Column.Code != nullptr && !quoteAll ? Column.Code(row) : -1;
  if (code < 0) {
    WriteResultCell<K>(row, quoteAll, ownMayNeed, separator);
    return;
  }
  MadeCell& made = MadeCells[K][code];
  const uint64_t stamp = MadeStamp();
  if (made.Made == stamp) {
    OutRoom(MadeCellSize);
    CopyWhole<MadeCellSize>(ReportBuffer.Bytes + ReportBuffer.Used, made.Bytes);
    ReportBuffer.Used += made.Length;
    return;
  }
  const size_t mark = OutMark();
  WriteResultCell<K>(row, quoteAll, ownMayNeed, separator);
  const std::string_view written = OutSince(mark);
  if (written.size() <= MadeCellSize) {
    std::memcpy(made.Bytes, written.data(), written.size());
    made.Length = static_cast<uint8_t>(written.size());
    made.Made = stamp;
  }
  OutKeep(mark);
}

template <size_t... K>
void OutResultCells(const RowResult& row, const CsvRecord& record, std::index_sequence<K...>) {
  const char separator = Reader.Separator;
  (OutResultCell<K>(row, record.AllQuoted, OwnMayNeedQuotes, separator), ...);
}

// Copies a made cell or text whole, whatever its length, to out: a copy of
// fixed size is a few moves.
template <typename Made> char* PutMade(char* out, const Made& made) {
  CopyWhole<sizeof made.Bytes>(out, made.Bytes);
  return out + made.Length;
}

// The most a quick row's new cells take, its line end with them.
constexpr size_t QuickRowRoom = 3 * MadeCellSize + MaxPrintedFormLength + 8 +
                                WarningKinds * (sizeof(LeadBytes::Bytes) + MadeTextSize) + 64;

// The new cells of a decoded 12-digit number's row and its line end, as most
// rows of a long table are: the same bytes as OutResultCells writes, but from
// cells and texts made before, through one pointer into room made once. False,
// and nothing written, where a cell is not made yet or may need quotes that
// only the written cell tells.
bool OutQuickRow(const RowResult& row, const CsvRecord& record) {
  const char separator = Reader.Separator;
  const int8_t form = OutputForm();
  // A decoded number's status is one of a unique number, its check digit known.
  if (!QuickRows || !row.Read || !Report.Decoded || !IsUnique(row.Status) || record.AllQuoted ||
      form != static_cast<int8_t>(TextForm::Utf8)) {
    return false;
  }
  const int status = StatusCodeOf(row), kind = KindCodeOf(row), country = CountryCodeOf(row);
  if (status < 0 || kind < 0 || country < 0) {
    return false;
  }
  const MadeCell& statusCell = MadeCells[0][status];
  const MadeCell& kindCell = MadeCells[3][kind];
  const MadeCell& countryCell = MadeCells[4][country];
  const uint64_t stamp = MadeStamp();
  if (statusCell.Made != stamp || kindCell.Made != stamp || countryCell.Made != stamp) {
    return false;
  }
  // The warnings' texts first.
  const MadeText* texts[WarningKinds];
  bool quoted = false;
  if (!GatherMadeTexts(Report, texts, quoted)) {
    return false;
  }
  const std::string_view letters = SeriesLettersOf(Report.Fields.Type, Report.Fields.Series);
  OutRoom(QuickRowRoom + letters.size());
  // Through a local pointer: a store through the global one could alias Used.
  char* out = ReportBuffer.Bytes + ReportBuffer.Used;
  out = PutMade(out, statusCell);
  *out++ = separator;
  out += WritePrintedForm(ShownNumberOf(row), out);
  *out++ = separator;
  *out++ = static_cast<char>('0' + Report.Result.Number.CheckDigit);
  out = PutMade(out, kindCell);
  out = PutMade(out, countryCell);
  *out++ = separator;
  *out = '"';
  out += quoted ? 1 : 0;
  int k = 0;
  for (unsigned rest = Report.Found; rest != 0; rest &= rest - 1) {
    out = PutMade(out, Leads[std::countr_zero(rest)][k == 0]);
    out = PutMade(out, *texts[k++]);
  }
  *out = '"';
  out += quoted ? 1 : 0;
  *out++ = separator;
  if (!letters.empty()) {
    std::memcpy(out, letters.data(), letters.size());
    out += letters.size();
  }
  // CR LF, LF or CR: its first byte and its last.
  const std::string_view lineEnd = record.LineEnd;
  if (!lineEnd.empty()) {
    out[0] = lineEnd.front();
    out[lineEnd.size() - 1] = lineEnd.back();
    out += lineEnd.size();
  }
  ReportBuffer.Used = static_cast<size_t>(out - ReportBuffer.Bytes);
  return true;
}

// The prefix an appended name takes as often as the table's header has the
// name already with it.
constexpr std::string_view OwnPrefix = "Tarvosen ";
constexpr int PrefixesSeen = 64;

// For each appended column, which counts of the prefix the header's cells
// already take, and the most of them.
struct TakenNames {
  uint64_t Prefixes[Appended];
  int Most[Appended];
};
TakenNames Taken;

void ForgetTakenNames() {
  for (size_t k = 0; k < Appended; ++k) {
    Taken.Prefixes[k] = 0;
    Taken.Most[k] = -1;
  }
}

bool StartsWithPrefix(std::string_view cell) {
  if (cell.size() <= OwnPrefix.size()) {
    return false;
  }
  for (size_t i = 0; i < OwnPrefix.size(); ++i) {
    if ((cell[i] | 0x20) != (OwnPrefix[i] | 0x20)) {
      return false;
    }
  }
  return true;
}

// A header cell, without its blanks: the appended names it would repeat.
void TakeHeaderCell(std::string_view cell, bool whole) {
  for (int prefixes = 0; whole; ++prefixes) {
    for (size_t k = 0; k < Appended; ++k) {
      if (SameColumnName(cell, AppendedColumns[k].Name)) {
        Taken.Prefixes[k] |= prefixes < PrefixesSeen ? uint64_t{1} << prefixes : 0;
        Taken.Most[k] = prefixes > Taken.Most[k] ? prefixes : Taken.Most[k];
      }
    }
    if (!StartsWithPrefix(cell)) {
      break;
    }
    cell = TrimBlanks(cell.substr(OwnPrefix.size()));
  }
}

// The fewest prefixes that make an appended name one the header lacks.
int PrefixesNeeded(size_t k) {
  for (int prefixes = 0; prefixes < PrefixesSeen; ++prefixes) {
    if ((Taken.Prefixes[k] & (uint64_t{1} << prefixes)) == 0) {
      return prefixes;
    }
  }
  return Taken.Most[k] + 1;
}

void OutHeaderCells(const CsvRecord& record) {
  for (size_t k = 0; k < Appended; ++k) {
    OutChar(Reader.Separator);
    const int prefixes = PrefixesNeeded(k);
    // Beyond the prefixes seen the name is longer than a cell taken back may
    // be: quoted as it is written, which no reader minds.
    const bool quoted = prefixes >= PrefixesSeen;
    const size_t mark = OutMark();
    if (quoted) {
      OutChar('"');
    }
    for (int p = 0; p < prefixes; ++p) {
      Out(OwnPrefix);
    }
    Out(AppendedColumns[k].Name);
    if (quoted) {
      OutChar('"');
      OutKeep(mark);
    } else {
      CloseCell(mark, Reader.Separator, record.AllQuoted);
    }
  }
}

void OutRowJson(const TableJob& job, const CsvRecord& record, RowProblem problem) {
  Out("{\"row\":");
  OutInt(static_cast<long>(record.Number));
  Out(",\"cell\":");
  if (record.HasCell) {
    OutJsonString(record.Cell.substr(0, MaxPrintedLength));
  } else {
    Out("null");
  }
  OutChar(',');
  if (problem == RowProblem::None) {
    WriteReportJsonMembers(Report, job.Explain);
  } else {
    Out("\"status\":\"invalid\",\"error\":");
    const size_t mark = OutMark();
    OutProblem(job, problem);
    OutAsJsonString(mark);
  }
  Out("}\n");
}

// A first row (the first line that is not empty) whose cell in the column
// holds no digit names the columns.
bool IsHeader(const TableJob& job, const CsvRecord& record) {
  if (!job.ColumnName.empty()) {
    return true;
  }
  return record.HasCell && NamesTheColumns(record.Cell);
}

// Whether the bytes the reader has seen, at the first record, are no UTF-8:
// then the table is Windows-1252, as spreadsheets on Windows export it. A
// character cut at the block's end counts as UTF-8, its rest yet to come.
bool SeenAsCp1252(const CsvReader& reader) {
  const std::string_view seen(reader.Block, reader.End);
  size_t length = 1;
  for (size_t i = 0; i < seen.size(); i += length) {
    if (static_cast<unsigned char>(seen[i]) < 0x80) {
      length = 1;
      continue;
    }
    if (ReadUtf8At(seen, i, length) == NotUtf8) {
      const auto lead = static_cast<unsigned char>(seen[i]);
      const size_t needs = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      bool cut = lead >= 0xC2 && lead <= 0xF4 && i + needs > seen.size();
      for (size_t k = i + 1; cut && k < seen.size(); ++k) {
        cut = (static_cast<unsigned char>(seen[k]) & 0xC0) == 0x80;
      }
      return !cut;
    }
  }
  return false;
}

// A row's number checked and its new cells written (or its JSON object):
// whether it is fine. Not inlined into the loop over the rows: the compiler
// makes a function that runs once, as the table's does, small rather than fast,
// and so made this, which runs for every row, slow (its copies string
// instructions, slow to start).
[[gnu::noinline]] bool TakeRow(const TableJob& job, const CsvRecord& record) {
  RowProblem problem = RowProblem::None;
  if (!record.HasCell) {
    problem = RowProblem::NoColumn;
  } else if (record.Unclosed) {
    problem = RowProblem::Unclosed;
  }
  ResultStatus status = ResultStatus::Invalid;
  if (problem == RowProblem::None) {
    Report.Input = record.Cell;
    Report.InputBytes = record.CellBytes;
    CompleteInput(Report);
    status = StatusOf(Report);
  }
  if (job.Json) {
    OutRowJson(job, record, problem);
  } else {
    // The quote the table left open is closed, so that the new cells stand
    // apart from it for any reader.
    if (record.Unclosed) {
      OutChar('"');
    }
    const RowResult row{job, problem, status, problem == RowProblem::None};
    if (!OutQuickRow(row, record)) {
      OutResultCells(row, record, std::make_index_sequence<Appended>());
      OutPassed(record.LineEnd);
    }
  }
  // A row without its number keeps the last row's warnings in the report.
  return IsFine(status, problem == RowProblem::None ? Report.Found : 0, job.Strict);
}

} // namespace

// The country's German name; nothing where the code is unassigned or not yet
// known (the warning says so).
void OutCountryCell(const NumberReport& report) {
  Out(CountryNameOf(report));
}

// The warnings' texts, parted as a spreadsheet user reads them in one cell.
void OutWarningsCell(const NumberReport& report) {
  // Most rows have none, and then no kind is looked at.
  const unsigned found = report.Decoded ? report.Found : 0;
  bool first = true;
  for (int i = 0; i < WarningKinds && (found >> i) != 0; ++i) {
    const auto warning = static_cast<Warning>(1 << i);
    if ((found & warning) != 0) {
      Out(WarningLead(warning, first));
      first = false;
      const MadeText* made = MadeTextOf(warning, report);
      if (made != nullptr) {
        OutMadeText(*made);
      } else {
        OutWarningText(warning, ShownNumber(report), report.Mark);
      }
    }
  }
}

// The letter code digits 5-8 give ("Eanos", "K/O/R", "B"); a quote never
// stands in one, the slash between a category's letters may be the separator.
void OutCategoryCell(const NumberReport& report) {
  if (report.Decoded) {
    Out(SeriesLettersOf(report.Fields.Type, report.Fields.Series));
  }
}

TableOutcome RunTable(const TableJob& job) {
  TableOutcome outcome;
  Reader.Read = job.Read;
  Reader.BeforeRead = ReportFlushBeforeWaiting;
  Reader.Raw = job.Json ? nullptr : PassRaw;
  Reader.HeaderCell = TakeHeaderCell;
  Reader.Separator = job.Separator;
  Reader.Column = job.Column > 0 ? job.Column - 1 : 0;
  Reader.ColumnName = job.ColumnName;
  RestartCsvReader(Reader);
  ForgetTakenNames();
  ForgetMadeCells();
  // A table in UTF-16 comes out in it, its own cells and the new ones alike.
  const bool encoded = job.Encoding != InputEncoding::Bytes && !job.Json;
  const bool ascii = FoldsToAscii();
  if (encoded) {
    StartEncodedOutput(job.Encoding);
    ReportOutputWrite = WriteEncodedOutput;
    ReportFoldToAscii(false);
  }
  CsvRecord record;
  bool first = true;
  bool decided = job.Encoding != InputEncoding::Bytes || job.Json;
  bool separatorSeen = false;
  while (ReportWriteStatus() == WriteStatus::Written && NextRecord(Reader, record)) {
    // The first record tells the separator where none is given.
    if (!separatorSeen) {
      separatorSeen = true;
      LookAtSeparator(Reader.Separator);
    }
    // Decided once, before the first new cell, from what the first read gave:
    // a header or the first rows, which show the code page if any row does.
    if (!decided) {
      decided = true;
      if (SeenAsCp1252(Reader)) {
        ReportFoldToAscii(false);
        ReportFoldToCp1252(true);
      }
    }
    // An empty line is no row: it passes as it is.
    if (record.Empty) {
      if (!job.Json) {
        OutPassed(record.LineEnd);
      }
      continue;
    }
    const bool header = first && IsHeader(job, record);
    first = false;
    if (header) {
      if (!job.Json) {
        // A header's open quote is closed too, or the new names join its cell.
        if (record.Unclosed) {
          OutChar('"');
        }
        OutHeaderCells(record);
        OutPassed(record.LineEnd);
      }
      continue;
    }
    outcome.AnyNotFine |= !TakeRow(job, record);
  }
  if (encoded) {
    ReportFlush();
    if (ReportBuffer.Status == WriteStatus::Written) {
      ReportBuffer.Status = EndEncodedOutput();
    }
    ReportOutputWrite = WriteStandardOutput;
  }
  ReportFoldToCp1252(false);
  ReportFoldToAscii(ascii);
  outcome.NameMissing = !job.ColumnName.empty() && !Reader.ColumnFound;
  outcome.NoHeader = outcome.NameMissing && first;
  outcome.ReadFailed = Reader.Failed;
  return outcome;
}
