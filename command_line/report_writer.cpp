#include "command_line/report_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"

namespace {

char* const Buffer = ReportBuffer.Bytes;
size_t& Used = ReportBuffer.Used;

void Room(size_t bytes) {
  OutRoom(bytes);
}

// Where a mark stands in the buffer. A mark's bytes stay in the buffer unless
// they outgrow it, which no text of the program's does; then what is left of
// them counts.
size_t InBuffer(size_t mark) {
  return mark > ReportBuffer.Flushed ? mark - ReportBuffer.Flushed : 0;
}

void GiveBack() {
  if (ReportBuffer.Held > 0) {
    --ReportBuffer.Held;
  }
}

ReportSink Sink = PlatformWrite;

// What a mark held, moved out of the buffer's way.
char Taken[ReportBufferSize];

void Put(char c) {
  Buffer[Used++] = c;
}

void PutUtf8(char32_t c) {
  char bytes[5];
  const int n = EncodeUtf8(c, bytes);
  std::memcpy(Buffer + Used, bytes, static_cast<size_t>(n));
  Used += static_cast<size_t>(n);
}

void PutFolded(char32_t c) {
  if (c < 0x80) {
    // Line ends stay line ends; code page 437's glyphs for controls are not meant.
    Put(static_cast<char>(c));
    return;
  }
  const int b = Cp437FromUnicode(c);
  Put(b < 0 ? '?' : Cp437AsciiStandIn(static_cast<uint8_t>(b)));
}

// Characters that JSON takes as they are but that some of its readers do not:
// the line and paragraph separators split a line where JavaScript reads it, and
// the bidirectional controls (Unicode's annex 9: ALM, LRM, RLM, the embeddings,
// overrides and isolates) reorder what a terminal shows of the line.
constexpr bool MisreadInJson(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// Characters beyond ASCII that an input may show as they are: not the C1
// controls, nor those that turn the direction of the text or break the line.
bool ShowsAsItself(char32_t c) {
  return c >= 0xA0 && !MisreadInJson(c);
}

// Windows-1252's characters among 0x80-0x9F, by their byte; 0 where the byte
// is unassigned. 0xA0-0xFF are Latin-1's own.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char Cp1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    return static_cast<char>(c);
  }
  for (int b = 0; b < 32; ++b) {
    if (Cp1252High[b] != 0 && Cp1252High[b] == c) {
      return static_cast<char>(0x80 + b);
    }
  }
  return '?';
}

void PutHex(unsigned value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    Put("0123456789abcdef"[(value >> shift) & 15]);
  }
}

} // namespace

ReportBufferRecord ReportBuffer;

void ReportStart(bool ascii) {
  ReportBuffer.Form = ascii ? TextForm::Ascii : TextForm::Utf8;
  ReportBuffer.Used = 0;
  ReportBuffer.Flushed = 0;
  ReportBuffer.Held = 0;
  ReportBuffer.Capacity = ReportBufferSize;
  ReportBuffer.Status = WriteStatus::Written;
}

void ReportFoldToAscii(bool ascii) {
  ReportBuffer.Form = ascii ? TextForm::Ascii : TextForm::Utf8;
}

void ReportFoldToCp1252(bool cp1252) {
  if (cp1252) {
    ReportBuffer.Form = TextForm::Cp1252;
  } else if (ReportBuffer.Form == TextForm::Cp1252) {
    ReportBuffer.Form = TextForm::Utf8;
  }
}

void OutSlowly(std::string_view text) {
  if (ReportBuffer.Form == TextForm::Utf8) {
    OutBytes(text);
    return;
  }
  // The program's own texts are well-formed UTF-8 of code page 437's
  // characters, each folded to one byte.
  int i = 0;
  const int size = static_cast<int>(text.size());
  while (i < size) {
    Room(1);
    const char32_t c = DecodeUtf8(text.data(), i);
    if (FoldsToAscii()) {
      PutFolded(c);
    } else {
      Put(Cp1252Byte(c));
    }
  }
}

void OutBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    Room(1);
    // Beyond the capacity only while marks hold more than it.
    const size_t end = Used < ReportBuffer.Capacity ? ReportBuffer.Capacity : ReportBufferSize;
    const size_t piece = std::min(bytes.size(), end - Used);
    std::memcpy(Buffer + Used, bytes.data(), piece);
    Used += piece;
    bytes.remove_prefix(piece);
  }
}

char* PutDecimal(char* out, long value) {
  if (value >= 0 && value < 10) {
    *out++ = static_cast<char>('0' + value);
    return out;
  }
  char digits[DecimalBytes];
  int n = 0;
  const bool negative = value < 0;
  unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : value;
  do {
    digits[n++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) {
    *out++ = '-';
  }
  while (n > 0) {
    *out++ = digits[--n];
  }
  return out;
}

void OutInt(long value) {
  Room(DecimalBytes);
  Used = static_cast<size_t>(PutDecimal(Buffer + Used, value) - Buffer);
}

size_t OutInputText(std::string_view bytes, size_t max) {
  const bool cut = bytes.size() > max;
  if (cut) {
    bytes = bytes.substr(0, max);
  }
  Room(bytes.size() + 3);
  size_t extra = 0;
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80 || FoldsToAscii()) {
      Put(b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '?');
      ++i;
      continue;
    }
    int length = 1;
    const char32_t c = DecodeUtf8At(bytes, i, length);
    if (c == MalformedUtf8 || !ShowsAsItself(c)) {
      Put('?');
    } else if (ReportBuffer.Form == TextForm::Cp1252) {
      Put(Cp1252Byte(c));
    } else {
      std::memcpy(Buffer + Used, bytes.data() + i, static_cast<size_t>(length));
      Used += static_cast<size_t>(length);
      extra += static_cast<size_t>(length - 1);
    }
    i += static_cast<size_t>(length);
  }
  if (cut) {
    Out("...");
  }
  return extra;
}

namespace {

// The bytes a JSON string takes as they are: printable ASCII but the quote and
// the backslash.
struct PlainInJsonTable {
  bool Of[256] = {};
  constexpr PlainInJsonTable() {
    for (int b = 0x20; b < 0x7F; ++b) {
      Of[b] = b != '"' && b != '\\';
    }
  }
};
constexpr PlainInJsonTable PlainInJson;

// Sixteen bytes looked at at once, in a vector where the target has one
// (GCC's and clang's vectors; without vector registers they become words).
// Signed, so that a byte beyond ASCII is below 0x20 too.
using Block = signed char __attribute__((vector_size(16)));

// Whether none of sixteen bytes needs an escape: no control, DEL, quote,
// backslash or byte beyond ASCII.
bool PlainBlockInJson(const char* bytes) {
  Block b;
  std::memcpy(&b, bytes, sizeof b);
  const Block escaped = (b < 0x20) | (b == 0x7F) | (b == '"') | (b == '\\');
  uint64_t halves[2];
  std::memcpy(halves, &escaped, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// Where the run of plain bytes from i ends.
size_t PlainRunEnd(std::string_view bytes, size_t i) {
  const size_t size = bytes.size();
  while (i + sizeof(Block) <= size && PlainBlockInJson(bytes.data() + i)) {
    i += sizeof(Block);
  }
  while (i < size && PlainInJson.Of[static_cast<unsigned char>(bytes[i])]) {
    ++i;
  }
  return i;
}

// Whether a string takes all its bytes as they are: the last block overlapping
// those before.
bool AllPlainInJson(std::string_view bytes) {
  const size_t size = bytes.size();
  if (size < sizeof(Block)) {
    return PlainRunEnd(bytes, 0) == size;
  }
  for (size_t i = 0; i + sizeof(Block) < size; i += sizeof(Block)) {
    if (!PlainBlockInJson(bytes.data() + i)) {
      return false;
    }
  }
  return PlainBlockInJson(bytes.data() + size - sizeof(Block));
}

// The characters that need more than their own bytes, one at a time from i.
size_t OutEscaped(std::string_view bytes, size_t i) {
  Room(16);
  const auto b = static_cast<unsigned char>(bytes[i]);
  if (b >= 0x20 && b < 0x7F) {
    // The quote or the backslash.
    Put('\\');
    Put(static_cast<char>(b));
    return i + 1;
  }
  char32_t c = b;
  if (b >= 0x80) {
    int length = 1;
    c = DecodeUtf8At(bytes, i, length);
    c = c == MalformedUtf8 ? 0xFFFD : c;
    i += static_cast<size_t>(length);
  } else {
    ++i;
  }
  if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !MisreadInJson(c)) {
    PutUtf8(c);
  } else if (c < 0x10000) {
    Put('\\');
    Put('u');
    PutHex(c, 4);
  } else {
    // Beyond the basic plane JSON escapes a surrogate pair.
    const char32_t v = c - 0x10000;
    Put('\\');
    Put('u');
    PutHex(0xD800 + (v >> 10), 4);
    Put('\\');
    Put('u');
    PutHex(0xDC00 + (v & 0x3FF), 4);
  }
  return i;
}

// Small beside the buffer, as the room made at once must be.
constexpr size_t ShortString = 1024;

} // namespace

void OutJsonString(std::string_view bytes) {
  const size_t size = bytes.size();
  // Most strings are plain throughout, and short: quoted in one copy.
  if (size <= ShortString && AllPlainInJson(bytes)) {
    OutRoom(size + 2);
    char* out = Buffer + Used;
    out[0] = '"';
    std::memcpy(out + 1, bytes.data(), size);
    out[size + 1] = '"';
    Used += size + 2;
    return;
  }
  size_t i = PlainRunEnd(bytes, 0);
  OutChar('"');
  OutBytes(bytes.substr(0, i));
  while (i < size) {
    i = OutEscaped(bytes, i);
    const size_t end = PlainRunEnd(bytes, i);
    OutBytes(bytes.substr(i, end - i));
    i = end;
  }
  OutChar('"');
}

size_t OutMark() {
  const size_t at = OutCount();
  if (ReportBuffer.Held++ == 0) {
    ReportBuffer.HeldFrom = at;
  }
  return at;
}

std::string_view OutSince(size_t mark) {
  const size_t start = InBuffer(mark);
  return std::string_view(Buffer + start, Used - start);
}

void OutKeep(size_t) {
  GiveBack();
}

void OutTakeBack(size_t mark) {
  Used = InBuffer(mark);
  GiveBack();
}

void OutAsJsonString(size_t mark) {
  // Most of the program's texts need no escape: quoted where they stand. The
  // room first: making it may move the held bytes to the buffer's start.
  if (OutCount() - mark <= ShortString) {
    Room(2);
    const std::string_view held = OutSince(mark);
    if (mark >= ReportBuffer.Flushed && AllPlainInJson(held)) {
      GiveBack();
      char* const start = Buffer + InBuffer(mark);
      std::memmove(start + 1, start, held.size());
      start[0] = '"';
      start[held.size() + 1] = '"';
      Used += 2;
      return;
    }
  }
  const std::string_view since = OutSince(mark);
  std::memcpy(Taken, since.data(), since.size());
  OutTakeBack(mark);
  OutJsonString(std::string_view(Taken, since.size()));
}

void OutQuoteSince(size_t mark) {
  std::string_view since = OutSince(mark);
  // Most cells quoted hold a separator and no quote: their quotes told by
  // memchr, and their bytes moved in one go.
  size_t quotes = 0;
  for (const char *q = since.data(), *end = q + since.size();
       (q = static_cast<const char*>(std::memchr(q, '"', static_cast<size_t>(end - q)))) != nullptr;
       ++q) {
    ++quotes;
  }
  // The room first: making it may move the held bytes to the buffer's start.
  Room(quotes + 2);
  since = OutSince(mark);
  GiveBack();
  char* const start = Buffer + InBuffer(mark);
  if (quotes == 0) {
    std::memmove(start + 1, start, since.size());
    start[0] = '"';
    start[since.size() + 1] = '"';
    Used += 2;
    return;
  }
  // From the back, so that every byte moves once, before it is overwritten.
  char* to = start + since.size() + quotes + 2;
  *--to = '"';
  for (size_t i = since.size(); i-- > 0;) {
    *--to = start[i];
    if (start[i] == '"') {
      *--to = '"';
    }
  }
  *--to = '"';
  Used += quotes + 2;
}

WriteStatus WriteStandardOutput(const char* data, size_t size) {
  return Sink(StandardOutput, data, size);
}

WriteStatus (*ReportOutputWrite)(const char* data, size_t size) = WriteStandardOutput;

namespace {

// A file takes whole pages of its cache in one copy each, a piece of one in two.
constexpr size_t PageBytes = 4096;

// Writes what is gathered but the bytes that a mark holds, which move to the
// buffer's start; in whole blocks, or else whole pages, where only room is
// wanted and that much is there, the rest waiting for the next write.
void FlushUnheld(bool wholePages) {
  size_t kept = ReportBuffer.Held > 0 ? Used - InBuffer(ReportBuffer.HeldFrom) : 0;
  size_t out = Used - kept;
  const size_t unit = out >= ReportBlockSize ? ReportBlockSize : PageBytes;
  if (wholePages && out >= unit) {
    kept += out % unit;
    out -= out % unit;
  }
  if (ReportBuffer.Status == WriteStatus::Written && out > 0) {
    ReportBuffer.Status = ReportOutputWrite(Buffer, out);
  }
  ReportBuffer.Flushed += out;
  std::memmove(Buffer, Buffer + out, kept);
  Used = kept;
}

} // namespace

// Called between records, where no mark is held: one that was not given back
// holds nothing beyond its record.
WriteStatus ReportFlush() {
  ReportBuffer.Held = 0;
  FlushUnheld(false);
  return ReportBuffer.Status;
}

void OutMakeRoom(size_t bytes) {
  FlushUnheld(true);
  if (Used + bytes > ReportBufferSize) {
    // Held bytes that fill the buffer go out after all.
    ReportFlush();
  }
}

namespace {

bool InputNeverWaits = false;

} // namespace

void ReportInputNeverWaits(bool never) {
  InputNeverWaits = never;
}

void ReportFlushBeforeWaiting() {
  if (InputNeverWaits) {
    return;
  }
  ReportFlush();
}

WriteStatus ReportWriteStatus() {
  return ReportBuffer.Status;
}

void ReportFlushTo(int stream) {
  Sink(stream, Buffer, Used);
  Used = 0;
}

void ReportSendTo(ReportSink sink) {
  Sink = sink;
}
