#include "command_line/csv_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "command_line/line_end.h"
#include "numbering/column_name.h"

namespace {

enum ByteClass : uint8_t { OtherByte, SeparatorByte, QuoteByte, CrByte, LfByte };

constexpr char Bom[] = "\xEF\xBB\xBF";

// Appends to the block what a read gives.
bool Fill(CsvReader& reader) {
  if (reader.AtEnd) {
    return false;
  }
  if (reader.Start == reader.End) {
    reader.Start = reader.End = 0;
  }
  if (reader.BeforeRead != nullptr) {
    reader.BeforeRead();
  }
  const long n = reader.Read(reader.Block + reader.End, CsvBlockSize - reader.End);
  if (n <= 0) {
    reader.AtEnd = true;
    reader.Failed = n < 0;
    return false;
  }
  reader.End += static_cast<size_t>(n);
  return true;
}

// What the reader makes of the first line with a separator: how many cells
// it parts, and whether the line ends in the text. A quote opens a cell only
// at its start, as the reader takes it; empty lines before it are skipped.
struct FirstLine {
  char Separator = 0;
  size_t At = 0;       // the bytes looked at so far
  bool InLine = false; // past the empty lines before it
  CsvState State = CsvState::CellStart;
  size_t Separators = 0;
  bool Ended = false;
};

// Goes on where the last look stopped, as more of the line came.
void ScanFirstLine(FirstLine& line, std::string_view text) {
  size_t i = line.At;
  for (; i < text.size() && !line.Ended; ++i) {
    const char c = text[i];
    const bool lineEnd = c == '\r' || c == '\n';
    if (!line.InLine) {
      line.InLine = !lineEnd;
    }
    if (!line.InLine) {
      continue;
    }
    if (line.State == CsvState::Quoted) {
      line.State = c == '"' ? CsvState::QuoteInQuoted : line.State;
    } else if (c == line.Separator) {
      ++line.Separators;
      line.State = CsvState::CellStart;
    } else if (lineEnd) {
      line.Ended = true;
    } else if (c == '"' && line.State != CsvState::Plain) {
      line.State = CsvState::Quoted;
    } else {
      line.State = CsvState::Plain;
    }
  }
  line.At = i;
}

size_t BomLength(const CsvReader& reader) {
  return reader.End >= 3 && std::memcmp(reader.Block, Bom, 3) == 0 ? 3 : 0;
}

// Reads until the first line is whole (or the block full), as each separator
// that may be chosen reads it, for the separator that parts the most cells.
void StartReading(CsvReader& reader) {
  reader.Started = true;
  FirstLine lines[std::size(CsvSeparators)];
  const size_t candidates = reader.Separator != 0 ? 1 : std::size(CsvSeparators);
  size_t bom = 0;
  for (;;) {
    const bool restart = BomLength(reader) != bom;
    bom = BomLength(reader);
    bool whole = true;
    for (size_t k = 0; k < candidates; ++k) {
      if (restart || lines[k].Separator == 0) {
        lines[k] = FirstLine{};
        lines[k].Separator = reader.Separator != 0 ? reader.Separator : CsvSeparators[k];
      }
      ScanFirstLine(lines[k], std::string_view(reader.Block + bom, reader.End - bom));
      whole = whole && lines[k].Ended;
    }
    if (whole || reader.End == CsvBlockSize || !Fill(reader)) {
      break;
    }
  }
  if (bom > 0) {
    reader.Bom = true;
    if (reader.Raw != nullptr) {
      reader.Raw(reader.Block, 3);
    }
    reader.Start = 3;
  }
  if (reader.Separator == 0) {
    size_t best = 0;
    for (size_t k = 1; k < candidates; ++k) {
      best = lines[k].Separators > lines[best].Separators ? k : best;
    }
    // A table of one column has none; RFC 4180's comma then parts the new ones.
    reader.Separator = lines[best].Separators > 0 ? CsvSeparators[best] : ',';
  }
  reader.Class[static_cast<unsigned char>(reader.Separator)] = SeparatorByte;
  reader.Class[static_cast<unsigned char>('"')] = QuoteByte;
  reader.Class[static_cast<unsigned char>('\r')] = CrByte;
  reader.Class[static_cast<unsigned char>('\n')] = LfByte;
}

// The first separator at or after at, or end. Cells are short, too short for
// the call of memchr to pay: eight bytes at a time in a word, the bytes equal
// to the separator found as the zero bytes of the word xor the separator's.
const char* NextSeparator(const char* at, const char* end, char separator) {
  constexpr uint64_t Ones = 0x0101010101010101ULL;
  constexpr uint64_t Highs = 0x8080808080808080ULL;
  const uint64_t pattern = Ones * static_cast<unsigned char>(separator);
  // Where the first byte in memory is the word's lowest; elsewhere byte by byte.
  while (std::endian::native == std::endian::little && end - at >= 8) {
    uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const uint64_t x = word ^ pattern;
    const uint64_t zeros = (x - Ones) & ~x & Highs;
    if (zeros != 0) {
      // The lowest marked byte is the first equal one, whatever the bytes above.
      return at + std::countr_zero(zeros) / 8;
    }
    at += 8;
  }
  while (at < end && *at != separator) {
    ++at;
  }
  return at;
}

// A record's cells on one line that holds a quote, its quoted cells closed on it, from the
// first cell on: false where the byte-by-byte reading is needed (a quote left
// open, text behind a closing quote, doubled quotes in the column's cell).
bool CellsOnLine(const CsvReader& reader, CsvRecord& record, const char* cell, const char* end) {
  const char separator = reader.Separator;
  record.AllQuoted = true;
  for (size_t index = 0;; ++index) {
    const bool quoted = cell < end && *cell == '"';
    const char* begin = cell;
    const char* stop = nullptr;
    const char* next = nullptr;
    if (quoted) {
      bool doubled = false;
      const char* quote = cell + 1;
      for (;;) {
        quote = static_cast<const char*>(std::memchr(quote, '"', static_cast<size_t>(end - quote)));
        if (quote == nullptr) {
          return false;
        }
        if (quote + 1 < end && quote[1] == '"') {
          doubled = true;
          quote += 2;
          continue;
        }
        break;
      }
      if ((quote + 1 < end && quote[1] != separator) || (doubled && index == reader.Column)) {
        return false;
      }
      begin = cell + 1;
      stop = quote;
      next = quote + 1;
    } else {
      record.AllQuoted = false;
      stop = next = NextSeparator(cell, end, separator);
    }
    if (index == reader.Column) {
      record.HasCell = true;
      record.CellBytes = static_cast<size_t>(stop - begin);
      record.Cell = std::string_view(begin, std::min(record.CellBytes, KeptCellLength));
    }
    if (next >= end) {
      return true;
    }
    cell = next + 1;
  }
}

// Of sixteen bytes (or the n < 16 at the block's end), as bits: which are the
// separator, and which end the line or open a quote.
struct ChunkBits {
  uint32_t Separators;
  uint32_t Stops;
};

ChunkBits BitsOf(const char* p, size_t n, char separator) {
#if defined(__SSE2__)
  if (n == 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    return {
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(separator)))),
        static_cast<uint32_t>(_mm_movemask_epi8(stops))};
  }
#endif
  ChunkBits bits{0, 0};
  for (size_t i = 0; i < n; ++i) {
    const char c = p[i];
    bits.Separators |= static_cast<uint32_t>(c == separator) << i;
    bits.Stops |= static_cast<uint32_t>(c == '\n' || c == '\r' || c == '"') << i;
  }
  return bits;
}

// How far one look at a line's bytes got: to its end or a quote in it, or to
// the block's end; and the column's cell, where it began before that.
struct LineLook {
  const char* Stop = nullptr;
  const char* CellBegin = nullptr;
  const char* CellEnd = nullptr; // nullptr where the stop came first
};

// Sixteen bytes at a time for the separators, the line end and any quote at
// once, up to the column's cell's end; from there on only for the line end
// and a quote. A line is read once, however many cells stand before the column.
LineLook LookAtLine(const char* begin, const char* end, char separator, size_t column) {
  LineLook look;
  size_t passed = 0; // separators before the bytes looked at
  if (column == 0) {
    look.CellBegin = begin;
  }
  for (const char* p = begin; p < end; p += 16) {
    const size_t n = std::min<size_t>(16, static_cast<size_t>(end - p));
    ChunkBits bits = BitsOf(p, n, separator);
    if (bits.Stops != 0) {
      // Only the separators before the stop part cells of this line.
      bits.Separators &= (bits.Stops & (0 - bits.Stops)) - 1;
    }
    for (; bits.Separators != 0; bits.Separators &= bits.Separators - 1) {
      const char* at = p + std::countr_zero(bits.Separators);
      if (passed == column) {
        look.CellEnd = at;
        look.Stop = FindLineEnd<true, true>(at, end);
        return look;
      }
      if (++passed == column) {
        look.CellBegin = at + 1;
      }
    }
    if (bits.Stops != 0) {
      look.Stop = p + std::countr_zero(bits.Stops);
      return look;
    }
  }
  look.Stop = end;
  return look;
}

// Whether the quoted cells from the first quote on close on the line: the
// cells behind the column's, which need no more reading than where the record
// ends. A quote inside a plain cell is text, and so is what follows a closing
// quote, up to the next separator.
bool QuotesCloseOnLine(const char* begin, const char* quote, const char* end, char separator) {
  const auto next = [end](const char* at) {
    return static_cast<const char*>(std::memchr(at, '"', static_cast<size_t>(end - at)));
  };
  for (; quote != nullptr; quote = next(quote + 1)) {
    if (quote != begin && quote[-1] != separator) {
      continue;
    }
    // A quoted cell: on to its closing quote, past doubled ones.
    const char* close = next(quote + 1);
    while (close != nullptr && close + 1 < end && close[1] == '"') {
      close = next(close + 2);
    }
    if (close == nullptr) {
      return false;
    }
    quote = close;
  }
  return true;
}

// A record on one line, whole in the block, its quoted cells closed on it:
// most records of most tables. A line without quotes is read in one look.
bool FastRecord(CsvReader& reader, CsvRecord& record) {
  const char* begin = reader.Block + reader.Start;
  const char* blockEnd = reader.Block + reader.End;
  const LineLook look = LookAtLine(begin, blockEnd, reader.Separator, reader.Column);
  const bool quotes = look.Stop != blockEnd && *look.Stop == '"';
  const char* lineEnd = quotes ? FindLineEnd(look.Stop, blockEnd) : look.Stop;
  // A CR at the block's end may be the first half of a CR LF.
  if (lineEnd == blockEnd || (*lineEnd == '\r' && lineEnd + 1 == blockEnd)) {
    return false;
  }
  const auto length = static_cast<size_t>(lineEnd - begin);
  record.LineEnd = std::string_view(lineEnd, *lineEnd == '\r' && lineEnd[1] == '\n' ? 2 : 1);
  if (length == 0) {
    record.Empty = true;
  } else if (quotes && (look.CellEnd == nullptr ||
                        !QuotesCloseOnLine(begin, look.Stop, lineEnd, reader.Separator))) {
    if (!CellsOnLine(reader, record, begin, lineEnd)) {
      // A line end inside a quoted cell leaves that cell open here.
      record.HasCell = false;
      record.Cell = {};
      record.CellBytes = 0;
      return false;
    }
  } else if (look.CellBegin != nullptr) {
    // No quote before the column's cell ends: it is not quoted, nor is every
    // cell, and it ends at a separator or the line's end.
    record.HasCell = true;
    record.CellBytes =
        static_cast<size_t>((look.CellEnd != nullptr ? look.CellEnd : lineEnd) - look.CellBegin);
    record.Cell = std::string_view(look.CellBegin, std::min(record.CellBytes, KeptCellLength));
  }
  if (length > 0 && reader.Raw != nullptr) {
    reader.Raw(begin, length);
  }
  reader.Start += length + record.LineEnd.size();
  return true;
}

// Any record, byte by byte, across blocks.
struct RecordScan {
  CsvReader& Reader;
  CsvRecord& Record;
  bool Header; // every cell is kept, to be named
  size_t Cell = 0;
  size_t Kept = 0;
  size_t Bytes = 0;
  size_t RawStart = 0;
  bool AnyByte = false; // the record holds a byte, so it is not empty
  // A header cell without the blanks before it, and how much of it is no
  // blank at its end; blanks beyond the room only count.
  size_t HeaderKept = 0, HeaderContent = 0;
  bool HeaderCut = false, BlanksDropped = false;

  // The column's cell, and while a name is sought each header cell.
  bool Keeps() const {
    return Cell == Reader.Column || (Header && !Reader.ColumnName.empty() && !Reader.ColumnFound);
  }
  void AddToHeader(char c) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && HeaderKept == 0) {
      return;
    }
    if (HeaderKept < KeptHeaderCellLength) {
      Reader.Header[HeaderKept++] = c;
    } else if (blank) {
      BlanksDropped = true;
    } else {
      HeaderCut = true;
    }
    if (!blank) {
      HeaderCut |= BlanksDropped;
      HeaderContent = HeaderKept;
    }
  }
  void Add(char c) {
    if (Keeps()) {
      if (Kept < KeptCellLength) {
        Reader.Kept[Kept] = c;
        ++Kept;
      }
      ++Bytes;
    }
    if (Header) {
      AddToHeader(c);
    }
  }
  void EndHeaderCell() {
    const std::string_view name(Reader.Header, HeaderContent);
    if (!Reader.ColumnName.empty() && !Reader.ColumnFound &&
        SameColumnName(name, Reader.ColumnName) && !HeaderCut) {
      Reader.ColumnFound = true;
      Reader.Column = Cell;
    }
    if (Reader.HeaderCell != nullptr) {
      Reader.HeaderCell(name, !HeaderCut);
    }
    HeaderKept = HeaderContent = 0;
    HeaderCut = BlanksDropped = false;
  }
  void EndCell() {
    if (Header && !Record.Empty) {
      EndHeaderCell();
    }
    if (Cell == Reader.Column && !Record.Empty) {
      Record.HasCell = true;
      Record.Cell = std::string_view(Reader.Kept, Kept);
      Record.CellBytes = Bytes;
    }
    ++Cell;
    Kept = Bytes = 0;
  }
  void EndRecord(std::string_view lineEnd) {
    Record.LineEnd = lineEnd;
    Record.Empty = Cell == 0 && !AnyByte;
    EndCell();
  }
  // The record's bytes up to before the byte at the reader's start less back.
  void PassRaw(size_t back) {
    const size_t end = Reader.Start - back;
    if (Reader.Raw != nullptr && end > RawStart) {
      Reader.Raw(Reader.Block + RawStart, end - RawStart);
    }
    RawStart = end;
  }
};

void SlowRecord(CsvReader& reader, CsvRecord& record) {
  RecordScan scan{reader, record, !reader.HeaderDone};
  scan.RawStart = reader.Start;
  CsvState state = CsvState::CellStart;
  bool pendingCr = false;
  record.AllQuoted = true;
  for (;;) {
    if (reader.Start == reader.End) {
      scan.PassRaw(0);
      if (!Fill(reader)) {
        break;
      }
      scan.RawStart = reader.Start;
    }
    const char c = reader.Block[reader.Start++];
    const uint8_t kind = reader.Class[static_cast<unsigned char>(c)];
    if (pendingCr) {
      // A CR alone ends the line as well; the byte behind it starts the next.
      if (kind != LfByte) {
        --reader.Start;
      }
      scan.RawStart = reader.Start;
      scan.EndRecord(kind == LfByte ? "\r\n" : "\r");
      return;
    }
    scan.AnyByte |= kind != CrByte && kind != LfByte;
    switch (state) {
    case CsvState::CellStart:
      if (kind == QuoteByte) {
        state = CsvState::Quoted;
        continue;
      }
      record.AllQuoted = false;
      state = CsvState::Plain;
      break;
    case CsvState::Plain:
      break;
    case CsvState::Quoted:
      if (kind == QuoteByte) {
        state = CsvState::QuoteInQuoted;
      } else {
        scan.Add(c);
      }
      continue;
    case CsvState::QuoteInQuoted:
      if (kind == QuoteByte) {
        scan.Add('"');
        state = CsvState::Quoted;
        continue;
      }
      // Text behind a closing quote is taken into the cell, as spreadsheets do.
      state = CsvState::Plain;
      break;
    }
    if (kind == SeparatorByte) {
      scan.EndCell();
      state = CsvState::CellStart;
    } else if (kind == LfByte) {
      scan.PassRaw(1);
      scan.RawStart = reader.Start;
      scan.EndRecord("\n");
      return;
    } else if (kind == CrByte) {
      // Held back until the next byte says whether an LF belongs to it.
      scan.PassRaw(1);
      scan.RawStart = reader.Start;
      pendingCr = true;
    } else {
      scan.Add(c);
    }
  }
  record.Unclosed = state == CsvState::Quoted;
  // A cell that the end of the input leaves empty had no quotes.
  record.AllQuoted = record.AllQuoted && state != CsvState::CellStart;
  scan.EndRecord(pendingCr ? "\r" : "");
}

} // namespace

void RestartCsvReader(CsvReader& reader) {
  reader.ColumnFound = reader.Bom = reader.AtEnd = reader.Failed = reader.Started = false;
  reader.HeaderDone = false;
  reader.Records = reader.Start = reader.End = 0;
  std::memset(reader.Class, 0, sizeof reader.Class);
}

bool NextRecord(CsvReader& reader, CsvRecord& record) {
  if (!reader.Started) {
    StartReading(reader);
  }
  if (reader.Start == reader.End && !Fill(reader)) {
    return false;
  }
  record.Number = ++reader.Records;
  record.HasCell = false;
  record.Cell = {};
  record.CellBytes = 0;
  record.AllQuoted = false;
  record.Unclosed = false;
  record.Empty = false;
  if (!reader.HeaderDone || !FastRecord(reader, record)) {
    SlowRecord(reader, record);
  }
  reader.HeaderDone |= !record.Empty;
  // A name the header lacks names no column in any record.
  if (!reader.ColumnName.empty() && !reader.ColumnFound) {
    record.HasCell = false;
    record.Cell = {};
    record.CellBytes = 0;
  }
  return true;
}
