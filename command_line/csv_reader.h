#pragma once
// The records of a CSV or TSV table as RFC 4180 reads them: cells parted by a
// separator, quoted cells that hold separators, doubled quotes and line ends.
// Read in blocks; of each record only the cell of one column is kept, and that
// only up to a bound, so that memory stays the same whatever the table holds.
// The bytes of a record pass to a callback as they are read, so that a record
// can be written out unchanged however long it is.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numbering/printed_number.h"

constexpr size_t CsvBlockSize = 64 * 1024;
// Enough of a cell that any reading of it sees that it is too long.
constexpr size_t KeptCellLength = MaxPrintedLength + 1;
// Separators looked for in the first line, in this order where they tie.
constexpr char CsvSeparators[] = {'\t', ';', ','};
// The longest column name: Linux's bound for one argument. A header cell is
// kept whole up to twice that, enough for any spelling of such a name.
constexpr size_t MaxColumnNameLength = 128 * 1024;
constexpr size_t KeptHeaderCellLength = 2 * MaxColumnNameLength + KeptCellLength;

enum class CsvState : uint8_t { CellStart, Plain, Quoted, QuoteInQuoted };

struct CsvReader {
  // Reads into the buffer: bytes read, 0 at the end, -1 on an error.
  long (*Read)(char* buffer, size_t size) = nullptr;
  // Runs before each read that may wait, so that what is done so far is seen.
  void (*BeforeRead)() = nullptr;
  // Takes the bytes of each record but its line end, in order; may be nullptr.
  void (*Raw)(const char* bytes, size_t size) = nullptr;
  // Takes each cell of the header record (the first that is not empty),
  // without the blanks around it; whole is false where it was cut. May be nullptr.
  void (*HeaderCell)(std::string_view cell, bool whole) = nullptr;
  char Separator = 0; // 0: found from the first line
  size_t Column = 0;  // counted from 0
  // When not empty, the column is the header record's cell of this name (as
  // SameColumnName compares them); ColumnFound says whether it was.
  std::string_view ColumnName;
  bool ColumnFound = false;
  bool Bom = false; // the table starts with a UTF-8 byte-order mark
  bool AtEnd = false;
  bool Failed = false;
  // What follows is the reader's own.
  bool Started = false;
  bool HeaderDone = false; // a record that is not empty was read
  size_t Records = 0;
  size_t Start = 0, End = 0;
  uint8_t Class[256] = {};
  char Kept[KeptCellLength] = {};
  char Block[CsvBlockSize];
  char Header[KeptHeaderCellLength];
};

struct CsvRecord {
  size_t Number = 0; // counted from 1
  bool HasCell = false;
  // The column's cell without its quotes, cut to KeptCellLength; valid until
  // the next record is read.
  std::string_view Cell;
  size_t CellBytes = 0;   // its whole length
  bool AllQuoted = false; // every cell of the record was quoted
  bool Unclosed = false;  // the input ended inside a quoted cell
  bool Empty = false;     // an empty line: no cell at all
  // "\r\n", "\n" or "\r" (a lone CR outside quotes ends a line too), "" at
  // the end of the input; valid as Cell is.
  std::string_view LineEnd;
};

// Makes a reader start a new input, with the callbacks and the column it
// has: its block is too large to be built afresh for each.
void RestartCsvReader(CsvReader& reader);
// False at the end of the input; after a read error (Failed) the record cut
// by it is the last.
bool NextRecord(CsvReader& reader, CsvRecord& record);
