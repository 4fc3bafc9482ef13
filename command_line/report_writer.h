#pragma once
// The command line's output: gathered in one buffer and written in blocks, in
// UTF-8, or in the screens' ASCII stand-ins where a text report for people
// goes to a locale that is not UTF-8, or, for a table in Windows-1252, the
// program's own texts in that code page.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "numbering/vehicle_number.h"
#include "platform/streams.h"

// Output goes out in blocks of this size where it can: a pipe takes 64 KiB in
// one write, and a file in the page cache takes blocks of 64 KiB at offsets of
// 64 KiB with less work than pieces of pages (measured here: a third less).
constexpr size_t ReportBlockSize = 64 * 1024;
// A block and room for the pieces of the record that fills it.
constexpr size_t ReportBufferSize = ReportBlockSize + 8 * 1024;

// The form the program's own texts take: UTF-8, the ASCII stand-ins, or
// Windows-1252 for a table in that code page.
enum class TextForm : int8_t { Utf8, Ascii, Cp1252 };

struct ReportBufferRecord {
  // On a page of its own: a JSON list, copied into it piece by piece, took
  // some 12 % more CPU where it was not.
  alignas(4096) char Bytes[ReportBufferSize];
  size_t Used;
  size_t Flushed; // bytes written out before the ones in the buffer
  // Marks not yet given back, and where the first of them stands (counted
  // from the start, as OutCount): a flush keeps the bytes from there on.
  int Held;
  size_t HeldFrom;
  // How full the buffer gets before it is written (held bytes may go beyond):
  // all of it, but where a fuzzer makes flushes come at any place of a record.
  size_t Capacity;
  TextForm Form; // of the program's own texts; but UTF-8, Out's texts take the slow way
  WriteStatus Status;
};
extern ReportBufferRecord ReportBuffer;

void ReportStart(bool ascii);
// Whether what comes next is folded to ASCII: only text meant for people.
void ReportFoldToAscii(bool ascii);
// Whether the program's own texts are written in Windows-1252 (characters
// beyond it as ?), while bytes of the input pass as they are.
void ReportFoldToCp1252(bool cp1252);
// The form the program's own texts take now, as an index: 0 UTF-8, 1 ASCII,
// 2 Windows-1252.
inline int8_t OutputForm() {
  return static_cast<int8_t>(ReportBuffer.Form);
}
inline bool FoldsToAscii() {
  return ReportBuffer.Form == TextForm::Ascii;
}
void OutSlowly(std::string_view text);
// Texts of the program's own, in UTF-8. Inline, so that a literal's copy is a
// few moves: a long list writes millions of them.
inline void Out(std::string_view text) {
  ReportBufferRecord& b = ReportBuffer;
  // An empty view may have no data at all, which memcpy must not be given.
  if (text.empty()) {
    return;
  }
  if (b.Form != TextForm::Utf8 || b.Used + text.size() > b.Capacity) {
    OutSlowly(text);
    return;
  }
  std::memcpy(b.Bytes + b.Used, text.data(), text.size());
  b.Used += text.size();
}
// Bytes as they are, whatever the locale or code page: the cells of a table
// passed through.
void OutBytes(std::string_view bytes);
// Writes what is gathered; from the first failure on, nothing more is written.
WriteStatus ReportFlush();
// Writes a block to standard output; a table in UTF-16 puts its encoding here.
WriteStatus WriteStandardOutput(const char* data, size_t size);
extern WriteStatus (*ReportOutputWrite)(const char* data, size_t size);
// The same as a reader's hook before each read that may wait, so that what is
// done so far is seen.
void ReportFlushBeforeWaiting();
// Where no read waits (the input is a file), nothing need be written before
// one: the output goes out in whole blocks only.
void ReportInputNeverWaits(bool never);
void OutMakeRoom(size_t bytes);
// Makes room for bytes more, writing out what is gathered if need be; bytes
// is small beside the buffer.
inline void OutRoom(size_t bytes) {
  if (ReportBuffer.Used + bytes > ReportBuffer.Capacity) {
    OutMakeRoom(bytes);
  }
}
inline void OutChar(char c) {
  OutRoom(1);
  ReportBuffer.Bytes[ReportBuffer.Used++] = c;
}
void OutInt(long value);
// The most bytes PutDecimal puts: a long's digits and its sign.
constexpr size_t DecimalBytes = 20;
// A number's decimal digits at out, which has room for DecimalBytes; returns their end.
char* PutDecimal(char* out, long value);
// Bytes written since the start, for the alignment of columns: only ASCII is
// ever padded, so there bytes are columns.
inline size_t OutCount() {
  return ReportBuffer.Flushed + ReportBuffer.Used;
}
// Pads with blanks to width columns after start.
inline void OutPadTo(size_t start, size_t width) {
  const size_t done = OutCount() - start;
  if (done < width) {
    OutRoom(width - done);
    std::memset(ReportBuffer.Bytes + ReportBuffer.Used, ' ', width - done);
    ReportBuffer.Used += width - done;
  }
}
// What a position shows, by its digit's byte: 0-9, and x for SoughtDigit.
struct ShownDigitTable {
  char Of[256] = {};
  constexpr ShownDigitTable() {
    for (int d = 0; d <= 9; ++d) {
      Of[d] = static_cast<char>('0' + d);
    }
    Of[static_cast<uint8_t>(SoughtDigit)] = 'x';
  }
};
inline constexpr ShownDigitTable ShownDigits;

// A digit 0-9 becomes its character by setting the bits of '0', a word of
// digits at once: the first and the last word, overlapping where the length is
// less than two words. Only where no position is sought, whose byte has the
// high bit set; out stays where it was then.
template <typename Word> void PutDigitsAtOnce(const int8_t* digits, int length, char*& out) {
  constexpr Word HighBits = static_cast<Word>(0x8080808080808080ULL);
  constexpr Word Zeros = static_cast<Word>(0x3030303030303030ULL);
  const auto size = static_cast<int>(sizeof(Word));
  Word head = 0, tail = 0;
  std::memcpy(&head, digits, sizeof head);
  std::memcpy(&tail, digits + length - size, sizeof tail);
  if (((head | tail) & HighBits) == 0) {
    head |= Zeros;
    tail |= Zeros;
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + length - size, &tail, sizeof tail);
    out += length;
  }
}

// A number as printed: the digits, x where sought, then -check digit if known;
// put at out, which has room for MaxPositions + 2 bytes. Returns its end.
inline char* PutNumber(const VehicleNumber& number, char* out) {
  char* const start = out;
  const int length = number.Length;
  if (length >= 8 && length <= MaxPositions) {
    PutDigitsAtOnce<uint64_t>(number.Digit, length, out);
  } else if (length >= 4 && length < 8) {
    PutDigitsAtOnce<uint32_t>(number.Digit, length, out);
  }
  if (out == start) {
    for (int i = 0; i < length; ++i) {
      *out++ = ShownDigits.Of[static_cast<uint8_t>(number.Digit[i])];
    }
  }
  if (number.CheckDigit != NoCheckDigit) {
    *out++ = '-';
    *out++ = ShownDigits.Of[static_cast<uint8_t>(number.CheckDigit)];
  }
  return out;
}

inline void OutNumber(const VehicleNumber& number) {
  OutRoom(MaxPositions + 2);
  // Through a local pointer: a store through the global one could alias Used.
  char* const out = PutNumber(number, ReportBuffer.Bytes + ReportBuffer.Used);
  ReportBuffer.Used = static_cast<size_t>(out - ReportBuffer.Bytes);
}

// Bytes from the input, which may hold anything, cut behind max bytes:
// printable ASCII as it is; in UTF-8 every other character that shows as
// itself, not the controls (C0, DEL, C1), the bidirectional controls and the
// line and paragraph separators, which could move or hide what follows; each
// of those, and every byte that starts no character, as ?. Returns the bytes
// written beyond the columns they take.
size_t OutInputText(std::string_view bytes, size_t max);
// Bytes from the input as a JSON string: quoted and escaped; a malformed UTF-8
// byte becomes U+FFFD; controls, the line and paragraph separators and the
// bidirectional controls are escaped, in ASCII every other character too.
void OutJsonString(std::string_view bytes);
// A mark holds what is written from it on in the buffer, across any flush,
// until it is given back by one of the calls below; marks nest. It counts from
// the start, as OutCount.
size_t OutMark();
// What is written since the mark, valid until the next write.
std::string_view OutSince(size_t mark);
// Gives the mark back and keeps what is written since.
void OutKeep(size_t mark);
// Gives the mark back and takes back what is written since.
void OutTakeBack(size_t mark);
// Gives the mark back; what is written since becomes a JSON string.
void OutAsJsonString(size_t mark);
// Gives the mark back; what is written since is quoted as a CSV cell, with its
// quotes doubled.
void OutQuoteSince(size_t mark);
WriteStatus ReportWriteStatus();
// Writes what is gathered to another stream, whatever became of the output.
void ReportFlushTo(int stream);
// Where what is gathered goes: PlatformWrite, unless a test catches it.
using ReportSink = WriteStatus (*)(int stream, const char* data, size_t size);
void ReportSendTo(ReportSink sink);

// What a code alone decides (a type's object, a country's warning) a long list
// meets again and again: written once per code and copied after, in the form
// of output it was made in.
// Static only, and without initialisers: its memory starts as zeros untouched
// (a cache of a hundred codes would otherwise be written at the program's start).
template <size_t N> struct MadeOutput {
  char Bytes[N];
  uint16_t Length;
  int8_t MadeIn; // OutputForm() + 1 of the form it was made in; 0: not made yet
};

template <size_t N, typename Write> void OutMade(MadeOutput<N>& made, Write write) {
  const int8_t form = OutputForm();
  if (made.MadeIn == form + 1) {
    OutRoom(made.Length);
    std::memcpy(ReportBuffer.Bytes + ReportBuffer.Used, made.Bytes, made.Length);
    ReportBuffer.Used += made.Length;
    return;
  }
  const size_t mark = OutMark();
  write();
  const std::string_view written = OutSince(mark);
  if (written.size() <= N) {
    std::memcpy(made.Bytes, written.data(), written.size());
    made.Length = static_cast<uint16_t>(written.size());
    made.MadeIn = static_cast<int8_t>(form + 1);
  }
  OutKeep(mark);
}
