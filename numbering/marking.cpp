#include "numbering/marking.h"

#include <cstdint>
#include <cstring>

#include "numbering/country_codes.h"
#include "numbering/evn.h"

// The marks of the agreements: RIV and TEN as UIC leaflet 438-2 (7th edition,
// 2003, section 4.1) and the OTIF's uniform technical prescription on marking
// (2015) name them for freight wagons; TEN on a coach as the international pool
// of sleeping cars (type code 71, 1971-1995), RIC as the agreement on coaches
// (RIC, kept by the UIC) marks them; PPW the rules of wagon use of the OSJD
// (OSShD); INTERFRIGO and EUROP the refrigerated wagons of Interfrigo
// (1949-2010) and the EUROP wagon pool (1953-2002), still seen on old wagons.
const ExchangeMarkEntry ExchangeMarks[ExchangeMarkKinds] = {
    {RivMark, "RIV", "Güterwagenaustausch nach dem RIV (Regolamento Internazionale Veicoli)", ""},
    {TenMark, "TEN", "nach den TSI für das transeuropäische Netz zugelassen",
     "Schlafwagen des internationalen TEN-Pools (1971-1995)"},
    {PpwMark, "PPW", "Güterwagenverkehr nach den Regeln PPW der OSShD", ""},
    {RicMark, "RIC", "Reisezugwagenaustausch nach dem RIC (Regolamento Internazionale Carrozze)",
     ""},
    {InterfrigoMark, "INTERFRIGO", "Kühlwagen der Interfrigo", ""},
    {EuropMark, "EUROP", "Wagen der EUROP-Güterwagengemeinschaft (1953-2002)", ""},
};

std::string_view MeaningOf(const ExchangeMarkEntry& entry, const VehicleNumber& number) {
  const bool coach = EvnKindOf(number) == EvnKind::PassengerCoach;
  return coach && !entry.CoachMeaning.empty() ? entry.CoachMeaning : entry.Meaning;
}

namespace {

constexpr size_t KeeperOffset = MaxLetterBytes * MaxCountryLetters;
// "TEN-RIV", "RIV-EUROP": marks joined by hyphens; more pieces make no mark.
constexpr size_t MaxPieces = 4;

// What each byte is to the words of a line; one lookup per byte.
constexpr uint8_t BlankByte = 1;
constexpr uint8_t NumberByte = 2; // a digit, x, a dot or a hyphen
constexpr uint8_t DigitByte = 4;

struct ByteTable {
  uint8_t Of[256] = {};
  constexpr ByteTable() {
    Of[static_cast<int>(' ')] = Of[static_cast<int>('\t')] = BlankByte;
    for (int c = '0'; c <= '9'; ++c) {
      Of[c] = NumberByte | DigitByte;
    }
    Of[static_cast<int>('x')] = Of[static_cast<int>('X')] = NumberByte;
    Of[static_cast<int>('.')] = Of[static_cast<int>('-')] = NumberByte;
  }
};
constexpr ByteTable Bytes;

bool IsBlank(char c) {
  return (Bytes.Of[static_cast<unsigned char>(c)] & BlankByte) != 0;
}

bool IsNumberByte(char c) {
  return (Bytes.Of[static_cast<unsigned char>(c)] & NumberByte) != 0;
}

// A word's letters in the one form, in its pieces between hyphens.
// Left uninitialised: a word fills what it uses, and lines with marks are many.
struct WordLetters {
  char Bytes[MaxPrintedLength];
  size_t Start[MaxPieces + 1]; // piece i is Bytes[Start[i], Start[i + 1])
  size_t Count[MaxPieces];     // its letters
  size_t Pieces;
};

// The next word of text[at, end) into word, at behind it; false at the end.
bool NextWord(std::string_view text, size_t end, size_t& at, std::string_view& word) {
  while (at < end && IsBlank(text[at])) {
    ++at;
  }
  const size_t start = at;
  while (at < end && !IsBlank(text[at])) {
    ++at;
  }
  word = text.substr(start, at - start);
  return at > start;
}

// Where the first byte that is no part of a number stands, word.size() for none.
size_t FirstOtherThanNumber(std::string_view word) {
  size_t i = 0;
  while (i < word.size() && IsNumberByte(word[i])) {
    ++i;
  }
  return i;
}

std::string_view Piece(const WordLetters& letters, size_t i) {
  return std::string_view(letters.Bytes + letters.Start[i],
                          letters.Start[i + 1] - letters.Start[i]);
}

// False at the first byte that is neither a letter nor a hyphen (badAt, from
// the word's start), or with more pieces than marks have.
bool ReadWordLetters(std::string_view word, WordLetters& letters, size_t& badAt) {
  letters.Pieces = 1;
  letters.Start[0] = 0;
  letters.Count[0] = 0;
  size_t size = 0;
  size_t at = 0;
  while (at < word.size()) {
    if (word[at] == '-') {
      if (letters.Pieces == MaxPieces) {
        badAt = at;
        return false;
      }
      letters.Start[letters.Pieces] = size;
      letters.Count[letters.Pieces++] = 0;
      ++at;
      continue;
    }
    // Most markings are plain capitals: no call for them.
    const char c = word[at];
    if (c >= 'A' && c <= 'Z' && (at + 1 == word.size() || word[at + 1] >= 0)) {
      letters.Bytes[size++] = c;
      ++at;
      ++letters.Count[letters.Pieces - 1];
      continue;
    }
    size_t written = 0;
    const size_t read = ReadLetter(word, at, letters.Bytes + size, written);
    if (read == 0) {
      badAt = at;
      return false;
    }
    at += read;
    size += written;
    ++letters.Count[letters.Pieces - 1];
  }
  letters.Start[letters.Pieces] = size;
  return true;
}

uint8_t ExchangeMarkOf(std::string_view letters) {
  for (const ExchangeMarkEntry& entry : ExchangeMarks) {
    if (entry.Letters == letters) {
      return entry.Mark;
    }
  }
  return 0;
}

// Every piece an exchange mark: their bits, else 0.
uint8_t ExchangeMarksOf(const WordLetters& letters) {
  uint8_t marks = 0;
  for (size_t i = 0; i < letters.Pieces; ++i) {
    const uint8_t mark = ExchangeMarkOf(Piece(letters, i));
    if (mark == 0) {
      return 0;
    }
    marks |= mark;
  }
  return marks;
}

std::string_view Keep(Marking& marking, size_t offset, std::string_view letters) {
  std::memcpy(marking.Letters + offset, letters.data(), letters.size());
  return std::string_view(marking.Letters + offset, letters.size());
}

// One word of letters among the number's words; outside: before or after them.
WordFault TakeWord(std::string_view word, const WordLetters& letters, bool outside,
                   Marking& marking) {
  if (const uint8_t marks = ExchangeMarksOf(letters)) {
    marking.Exchange |= marks;
    return WordFault::None;
  }
  const bool repeated = !marking.Country.empty() || !marking.Keeper.empty();
  if (letters.Pieces == 2) {
    if (letters.Count[0] < 1 || letters.Count[0] > MaxCountryLetters ||
        letters.Count[1] < MinKeeperLetters || letters.Count[1] > MaxKeeperLetters) {
      return WordFault::LetterCount;
    }
    if (repeated) {
      return WordFault::Repeated;
    }
    marking.Country = Keep(marking, 0, Piece(letters, 0));
    marking.Keeper = Keep(marking, KeeperOffset, Piece(letters, 1));
    return WordFault::None;
  }
  // Between the groups the country's letters and the keeper may stand alone, as
  // painted before 2006: "21 RIV 80 DB 155 9 084-5".
  // Mixed case ("Eanos", "Bvmz") is how letter codes are written, not markings.
  bool capital = false;
  bool small = false;
  for (char c : word) {
    capital = capital || (c >= 'A' && c <= 'Z');
    small = small || (c >= 'a' && c <= 'z');
  }
  if (letters.Pieces != 1 || outside || (capital && small)) {
    return WordFault::NotAMarking;
  }
  const std::string_view piece = Piece(letters, 0);
  if (letters.Count[0] <= MaxCountryLetters && CountryOfMarking(piece) != nullptr) {
    if (!marking.Country.empty()) {
      return WordFault::Repeated;
    }
    marking.Country = Keep(marking, 0, piece);
    return WordFault::None;
  }
  if (letters.Count[0] < MinKeeperLetters || letters.Count[0] > MaxKeeperLetters) {
    return WordFault::NotAMarking;
  }
  if (!marking.Keeper.empty()) {
    return WordFault::Repeated;
  }
  marking.Keeper = Keep(marking, KeeperOffset, piece);
  return WordFault::None;
}

void ClearMarks(Marking& marking) {
  // One at a time: a chain would copy each from the one just stored.
  marking.Country = std::string_view();
  marking.Keeper = std::string_view();
  marking.LetterCode = std::string_view();
  marking.Exchange = 0;
}

} // namespace

Marking& Marking::operator=(const Marking& other) {
  if (this == &other) {
    return *this;
  }
  std::memcpy(Letters, other.Letters, sizeof Letters);
  const auto rebased = [&](std::string_view letters) {
    return letters.empty()
               ? std::string_view()
               : std::string_view(Letters + (letters.data() - other.Letters), letters.size());
  };
  Country = rebased(other.Country);
  Keeper = rebased(other.Keeper);
  Exchange = other.Exchange;
  LetterCode = other.LetterCode;
  Fault = other.Fault;
  FaultAt = other.FaultAt;
  FaultBytes = other.FaultBytes;
  return *this;
}

bool SplitMarking(std::string_view text, Marking& marking, char* number,
                  LetterCodeReader letterCode) {
  ClearMarks(marking);
  marking.Fault = WordFault::None;
  marking.FaultAt = marking.FaultBytes = 0;
  if (number != nullptr) {
    std::memcpy(number, text.data(), text.size());
  }
  // A CR LF line end leaves its CR.
  size_t end = text.size();
  if (end > 0 && text[end - 1] == '\r') {
    --end;
  }
  // The words, once; the number spans its first to its last word of digits,
  // letters before or after it stand beside it, the others between its groups.
  struct Span {
    uint16_t Start;
    uint16_t Other; // the first byte that is no part of a number, from Start
    uint16_t Bytes;
  };
  Span words[MaxPrintedLength / 2 + 1];
  size_t count = 0;
  size_t numberStart = end;
  size_t numberEnd = 0;
  size_t at = 0;
  std::string_view word;
  while (NextWord(text, end, at, word)) {
    const size_t start = at - word.size();
    const size_t other = FirstOtherThanNumber(word);
    words[count++] = {static_cast<uint16_t>(start), static_cast<uint16_t>(other),
                      static_cast<uint16_t>(word.size())};
    if (other == word.size()) {
      numberStart = numberEnd == 0 ? start : numberStart;
      numberEnd = at;
    }
  }
  WordLetters letters;
  for (size_t i = 0; i < count; ++i) {
    const Span& span = words[i];
    if (span.Other == span.Bytes) {
      continue;
    }
    const size_t start = span.Start;
    at = start + span.Bytes;
    word = text.substr(start, span.Bytes);
    bool anyDigit = false;
    for (char c : word) {
      anyDigit = anyDigit || (Bytes.Of[static_cast<unsigned char>(c)] & DigitByte) != 0;
    }
    const size_t firstOther = start + span.Other;
    const bool front = at <= numberStart;
    const bool outside = front || start >= numberEnd;
    WordFault fault = WordFault::None;
    // A letter code may hold digits ("A9u"); it is asked first, before the
    // letters are read as marks.
    if (outside && numberEnd != 0 && letterCode != nullptr && letterCode(word, front)) {
      if (!marking.LetterCode.empty()) {
        fault = WordFault::Repeated;
      }
      marking.LetterCode = word;
    } else {
      size_t badAt = 0;
      // Letters glued to digits, or any other character, are no mark: the
      // reading stops at the first character that makes the word none.
      if (anyDigit || numberEnd == 0 || !ReadWordLetters(word, letters, badAt)) {
        ClearMarks(marking);
        marking.FaultAt = anyDigit || numberEnd == 0 ? firstOther : start + badAt;
        return false;
      }
      fault = TakeWord(word, letters, outside, marking);
    }
    if (fault != WordFault::None) {
      ClearMarks(marking);
      marking.Fault = fault;
      marking.FaultAt = start;
      marking.FaultBytes = word.size();
      return false;
    }
    if (number != nullptr) {
      std::memset(number + start, ' ', word.size());
    }
  }
  return true;
}

namespace {

// Letters, perhaps marks: the number is read again without them. Apart, so
// that its buffer and registers weigh only on the lines that have letters.
[[gnu::noinline]] void ReadWithoutMarks(std::string_view text, PrintedNumber& reading,
                                        Marking& marking, LetterCodeReader letterCode) {
  char number[MaxPrintedLength];
  if (!SplitMarking(text, marking, number, letterCode)) {
    reading.Error =
        marking.Fault == WordFault::None ? ReadingError::BadCharacter : ReadingError::NotAMarking;
    reading.BadAt = marking.FaultAt;
    return;
  }
  ReadPrintedNumber(std::string_view(number, text.size()), reading);
  if (reading.Error == ReadingError::None && reading.Count != EvnLength) {
    // A letter code goes with an EVN; beside any other number its letters are
    // no part of it.
    const bool letterCode = !marking.LetterCode.empty();
    reading.Error = letterCode ? ReadingError::BadCharacter : ReadingError::MarkingNotOfEvn;
    reading.BadAt = letterCode ? static_cast<size_t>(marking.LetterCode.data() - text.data()) : 0;
    reading.Kind = nullptr;
    reading.Number.Length = 0;
  }
  if (reading.Error != ReadingError::None) {
    ClearMarks(marking);
  }
}

} // namespace

// The text by reference: read again for the lines with letters, rather than
// kept in registers across the reading by every caller.
void ReadMarkedNumber(const std::string_view& text, PrintedNumber& reading, Marking& marking,
                      LetterCodeReader letterCode) {
  ReadPrintedNumber(text, reading);
  if (reading.Error != ReadingError::BadCharacter) [[likely]] {
    // Cleared whether or not there were marks: fewer instructions than asking.
    ClearMarks(marking);
    marking.Fault = WordFault::None;
    return;
  }
  ReadWithoutMarks(text, reading, marking, letterCode);
}
