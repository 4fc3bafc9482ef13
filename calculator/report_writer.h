#pragma once
// The command line's output: gathered in one buffer and written in blocks, in
// UTF-8 where the locale is UTF-8 and in the screens' ASCII stand-ins elsewhere.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "calculator/vehicle_number.h"
#include "platform/streams.h"

// Large enough that a pipe takes each block in one write.
constexpr size_t ReportBufferSize = 64 * 1024;

struct ReportBufferRecord {
  char Bytes[ReportBufferSize];
  size_t Used;
  size_t Flushed; // bytes written out before the ones in the buffer
  bool Ascii;
  WriteStatus Status;
};
extern ReportBufferRecord ReportBuffer;

void ReportStart(bool ascii);
void OutSlowly(std::string_view text);
// Texts of the program's own, in UTF-8. Inline, so that a literal's copy is a
// few moves: a long list writes millions of them.
inline void Out(std::string_view text) {
  ReportBufferRecord& b = ReportBuffer;
  if (b.Ascii || text.size() > ReportBufferSize - b.Used) {
    OutSlowly(text);
    return;
  }
  std::memcpy(b.Bytes + b.Used, text.data(), text.size());
  b.Used += text.size();
}
void OutChar(char c);
void OutInt(long value);
// Bytes written since the start, for the alignment of columns: only ASCII is
// ever padded, so there bytes are columns.
inline size_t OutCount() {
  return ReportBuffer.Flushed + ReportBuffer.Used;
}
// Pads with blanks to width columns after start.
void OutPadTo(size_t start, size_t width);
// A number as printed: the digits, x where sought, then -check digit if known.
void OutNumber(const VehicleNumber& number);
// Bytes from the input, which may hold anything: printable ASCII as it is,
// every other byte as ?, cut behind max bytes.
void OutInputText(std::string_view bytes, size_t max);
// Bytes from the input as a JSON string: quoted and escaped; a malformed UTF-8
// byte becomes U+FFFD; in ASCII every other character is escaped.
void OutJsonString(std::string_view bytes);
// What is written from a mark on, up to a thousand bytes, is taken back and
// written again as a JSON string.
size_t OutMark();
void OutAsJsonString(size_t mark);
// Writes what is gathered; from the first failure on, nothing more is written.
WriteStatus ReportFlush();
WriteStatus ReportWriteStatus();
// Writes what is gathered to another stream, whatever became of the output.
void ReportFlushTo(int stream);
