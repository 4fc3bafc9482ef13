#include "numbering/printed_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// What each byte means in a printed number: a digit's value, SoughtDigit for
// an x, or one of the marks below; one lookup per byte, as lists are long.
constexpr int8_t BlankMark = 100;
constexpr int8_t DotMark = 101;
constexpr int8_t HyphenMark = 102;
constexpr int8_t OtherMark = 103;

struct CharacterTable {
  int8_t Of[256] = {};
  constexpr CharacterTable() {
    for (int8_t& c : Of) {
      c = OtherMark;
    }
    for (int c = '0'; c <= '9'; ++c) {
      Of[c] = static_cast<int8_t>(c - '0');
    }
    Of[static_cast<int>('x')] = Of[static_cast<int>('X')] = SoughtDigit;
    Of[static_cast<int>(' ')] = Of[static_cast<int>('\t')] = BlankMark;
    Of[static_cast<int>('.')] = DotMark;
    Of[static_cast<int>('-')] = HyphenMark;
  }
};
constexpr CharacterTable Characters;

// An EVN without its check digit, and where a coach's inner hyphen stands.
constexpr size_t EvnDigits = 11;
constexpr size_t CoachHyphenAt = 6;

// The forms nearly every line of a list has, d for a digit: an EVN, a coach's
// EVN with its inner hyphen and a DB locomotive number. Each is checked eight
// bytes at a time, as the byte-by-byte reading costs a branch or two a byte.
constexpr std::string_view CommonShapes[] = {"dd dd dddd ddd-d", "dd dd dd-dd ddd-d", "ddd ddd-d"};
constexpr size_t FormWords = 2;
constexpr uint64_t HighBits = 0x8080808080808080ULL;

// Digits copied from the line into the number as one piece of 1, 2, 4 or 8
// bytes.
struct DigitRun {
  uint8_t From = 0;
  uint8_t To = 0;
  uint8_t Bytes = 0;
};
constexpr size_t MaxRuns = 8;

// A shape as words of eight bytes and the bytes left behind them. A word's
// bytes xor Base are a digit's value where the shape has a digit and 0 at a
// separator; adding Limit sets a byte's bit 7 exactly where it is above what it
// may be (9 or 0).
struct CommonForm {
  size_t Length = 0;
  size_t Words = 0;
  uint64_t Base[FormWords] = {};
  uint64_t Limit[FormWords] = {};
  char Tail[8] = {}; // the shape's last bytes, d for a digit
  int Positions = 0; // without the check digit
  size_t CheckAt = 0;
  // The digits the byte-by-byte reading stores: every one up to the eleventh,
  // a DB number's check digit among them.
  DigitRun Runs[MaxRuns] = {};
  size_t RunCount = 0;
};

constexpr CommonForm FormOf(std::string_view shape) {
  CommonForm form;
  form.Length = shape.size();
  form.Words = shape.size() / 8;
  for (size_t w = 0; w < form.Words; ++w) {
    std::array<uint8_t, 8> base = {};
    std::array<uint8_t, 8> limit = {};
    for (size_t b = 0; b < 8; ++b) {
      const char c = shape[8 * w + b];
      base[b] = c == 'd' ? '0' : static_cast<uint8_t>(c);
      limit[b] = c == 'd' ? 0x7f - 9 : 0x7f;
    }
    form.Base[w] = std::bit_cast<uint64_t>(base);
    form.Limit[w] = std::bit_cast<uint64_t>(limit);
  }
  for (size_t i = 8 * form.Words; i < shape.size(); ++i) {
    form.Tail[i - 8 * form.Words] = shape[i];
  }
  uint8_t from[MaxPositions + 1] = {};
  int digits = 0;
  for (size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == 'd') {
      from[digits++] = static_cast<uint8_t>(i);
    }
  }
  form.Positions = digits - 1;
  form.CheckAt = from[form.Positions];
  const int stored = digits < MaxPositions ? digits : MaxPositions;
  for (int k = 0; k < stored;) {
    int run = 1;
    while (k + run < stored && from[k + run] == from[k] + run) {
      ++run;
    }
    // The least piece that covers the run, where there is room in the line and
    // in the digits: what it copies beyond the run, the next pieces overwrite.
    const int room = std::min({8, stored - k, static_cast<int>(shape.size()) - from[k]});
    int piece = 1;
    while (piece < run && piece * 2 <= room) {
      piece *= 2;
    }
    form.Runs[form.RunCount++] = {from[k], static_cast<uint8_t>(k), static_cast<uint8_t>(piece)};
    k += std::min(piece, run);
  }
  return form;
}

constexpr bool FitsForm(std::string_view shape) {
  return shape.size() >= 8 && shape.size() < 8 * FormWords + 8;
}
static_assert(FitsForm(CommonShapes[0]) && FitsForm(CommonShapes[1]) && FitsForm(CommonShapes[2]),
              "a common shape is a word or two and a tail");

constexpr CommonForm EvnForm = FormOf(CommonShapes[0]);
constexpr CommonForm CoachForm = FormOf(CommonShapes[1]);
constexpr CommonForm DbForm = FormOf(CommonShapes[2]);

// Characters '0'-'9' to their values, a piece at a time: xor with '0' in every
// byte, which no other byte of a piece can disturb.
template <typename Piece> void CopyDigits(const char* from, int8_t* to) {
  Piece piece;
  std::memcpy(&piece, from, sizeof piece);
  piece ^= static_cast<Piece>(0x3030303030303030ULL);
  std::memcpy(to, &piece, sizeof piece);
}

template <size_t Bytes>
using PieceOf = std::conditional_t<
    Bytes == 8, uint64_t,
    std::conditional_t<Bytes == 4, uint32_t, std::conditional_t<Bytes == 2, uint16_t, uint8_t>>>;

// Each run with its size and places known to the compiler: a load, an xor and a
// store.
template <const CommonForm& Form, size_t... R>
void CopyRuns(const char* line, int8_t* digits, std::index_sequence<R...>) {
  (CopyDigits<PieceOf<Form.Runs[R].Bytes>>(line + Form.Runs[R].From, digits + Form.Runs[R].To),
   ...);
}

// Every field as the byte-by-byte reading leaves it for a line of the form.
template <const CommonForm& Form> bool ReadForm(std::string_view text, PrintedNumber& result) {
  const char* line = text.data();
  uint64_t over = 0;
  for (size_t w = 0; w < Form.Words; ++w) {
    uint64_t word = 0;
    std::memcpy(&word, line + 8 * w, sizeof word);
    word ^= Form.Base[w];
    // A byte of 0x80 or more could carry into the next: its own bit 7 tells.
    over |= word | (word + Form.Limit[w]);
  }
  if ((over & HighBits) != 0) {
    return false;
  }
  for (size_t i = 8 * Form.Words; i < Form.Length; ++i) {
    const char shape = Form.Tail[i - 8 * Form.Words];
    const auto value = static_cast<uint8_t>(line[i] ^ '0');
    if (shape == 'd' ? value > 9 : line[i] != shape) {
      return false;
    }
  }
  // The check digit read before the number is written, which the compiler
  // must take for a store that might change the line.
  const auto check = static_cast<int8_t>(line[Form.CheckAt] ^ '0');
  VehicleNumber& number = result.Number;
  CopyRuns<Form>(line, number.Digit, std::make_index_sequence<Form.RunCount>{});
  number.CheckDigit = check;
  number.Length = static_cast<int16_t>(Form.Positions);
  result.Error = ReadingError::None;
  result.Kind = KindOfLength(Form.Positions);
  result.Count = static_cast<size_t>(Form.Positions);
  result.BadAt = 0;
  return true;
}

} // namespace

bool ReadCommonForm(std::string_view text, PrintedNumber& result) {
  // A CR left of a line end takes the byte-by-byte way: readers of lines take
  // it off before, and no line need pay for asking. EVNs and DB numbers
  // first, the lists' numbers.
  if (text.size() == EvnForm.Length) {
    return ReadForm<EvnForm>(text, result);
  }
  if (text.size() == DbForm.Length) {
    return ReadForm<DbForm>(text, result);
  }
  if (text.size() == CoachForm.Length) {
    return ReadForm<CoachForm>(text, result);
  }
  return false;
}

// Not inlined into its callers: its two ways would cost them registers to keep.
[[gnu::noinline]] void ReadPrintedNumber(std::string_view text, PrintedNumber& result) {
  if (!ReadCommonForm(text, result)) {
    ReadPrintedNumberByteByByte(text, result);
  }
}

// Apart, so that the common forms' path does not pay for its registers.
[[gnu::noinline]] void ReadPrintedNumberByteByByte(std::string_view text, PrintedNumber& result) {
  // Field by field: a whole new record would be built and copied for every line,
  // and the digits count only up to the number's length anyway.
  result.Error = ReadingError::None;
  result.Kind = nullptr;
  result.Count = 0;
  result.BadAt = 0;
  result.Number.Length = 0;
  result.Number.CheckDigit = NoCheckDigit;
  if (text.size() > MaxPrintedLength) {
    result.Error = ReadingError::TooLong;
    return;
  }
  // A CR LF line end leaves its CR.
  if (!text.empty() && text.back() == '\r') {
    text.remove_suffix(1);
  }
  // One pass over the characters, with locals: the byte stores into the number
  // could alias fields. Blanks may stand anywhere; the positions behind the last
  // hyphen are the check digit, and no dot may stand there.
  // Byte by byte into the number, which the arithmetic reads byte by byte: a
  // wider load of bytes just stored one by one would wait for all of them.
  VehicleNumber& number = result.Number;
  int8_t last = SoughtDigit;
  size_t count = 0;
  size_t atHyphen = 0;
  bool hyphen = false;
  bool dot = false;
  bool dotBehindHyphen = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const int8_t value = Characters.Of[static_cast<unsigned char>(text[i])];
    // Positions first: they are most of every line.
    if (value < BlankMark) [[likely]] {
      if (count < MaxPositions) {
        number.Digit[count] = value;
      }
      last = value;
      ++count;
    } else if (value == HyphenMark) {
      hyphen = true;
      dotBehindHyphen = false;
      atHyphen = count;
    } else if (value == DotMark) {
      dot = true;
      dotBehindHyphen = hyphen;
    } else if (value == OtherMark) {
      result.Count = count;
      result.Error = ReadingError::BadCharacter;
      result.BadAt = i;
      return;
    }
  }
  if (count == 0 && !hyphen && !dot) {
    result.Error = ReadingError::Empty;
    return;
  }
  const size_t behind = count - atHyphen;
  if (hyphen && (behind != 1 || dotBehindHyphen)) {
    // In a coach's eleven or twelve digits "vv cc tt-kk nnn", the hyphen behind
    // the sixth parts its groups: "50 85 20-35 073" has no check digit yet.
    const bool coachHyphen = atHyphen == CoachHyphenAt && count >= EvnDigits &&
                             count <= EvnDigits + 1 && number.Digit[0] >= 5 && number.Digit[0] <= 7;
    if (!coachHyphen) {
      result.Error = behind == 0 ? ReadingError::NoCheckDigit : ReadingError::CheckNotOneDigit;
      return;
    }
    hyphen = false;
  }
  if (hyphen) {
    // The one position behind the hyphen is the last of all; an x there asks
    // for the check digit.
    count = atHyphen;
    number.CheckDigit = last == SoughtDigit ? NoCheckDigit : last;
  } else if (count == EvnDigits + 1) {
    // Twelve digits can only be an EVN with its check digit, as databases and
    // spreadsheets store it.
    count = EvnDigits;
    number.CheckDigit = last == SoughtDigit ? NoCheckDigit : last;
  }
  result.Count = count;
  result.Kind = KindOfLength(static_cast<int>(count));
  if (result.Kind == nullptr) {
    const bool checkInside = !hyphen && KindOfLength(static_cast<int>(count) - 1) != nullptr;
    result.Error = checkInside ? ReadingError::CheckNotSeparated : ReadingError::WrongCount;
    return;
  }
  number.Length = static_cast<int16_t>(count);
}
