#pragma once
// The letters painted with a European vehicle number: the country's letters and
// the keeper's marking (VKM), behind the number or in front of it as formation
// lists write it ("91 80 6103 113-7 D-DB", "D-DB 70 80 10-95 701-5"), and the
// exchange marks painted between its groups with the country's letters and the
// keeper between them ("31 RIV 80 D-DB 5377 614-8", "21 RIV 80 DB 155 9 084-5").

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numbering/marking_letters.h"
#include "numbering/printed_number.h"
#include "numbering/vehicle_number.h"

// The keeper marking has 2-5 letters (the VKM registration principles of ERA
// and OTIF); the country letters on vehicles have 1-3.
constexpr size_t MinKeeperLetters = 2;
constexpr size_t MaxKeeperLetters = 5;
constexpr size_t MaxCountryLetters = 3;

// The marks of the agreements a vehicle runs under, one bit each.
enum ExchangeMark : uint8_t {
  RivMark = 1,
  TenMark = 2,
  PpwMark = 4,
  RicMark = 8,
  InterfrigoMark = 16,
  EuropMark = 32,
};
constexpr int ExchangeMarkKinds = 6;

struct ExchangeMarkEntry {
  ExchangeMark Mark;
  std::string_view Letters;
  std::string_view Meaning;      // German, UTF-8
  std::string_view CoachMeaning; // on a coach, where it means another thing
};
// In the order of the bits.
extern const ExchangeMarkEntry ExchangeMarks[ExchangeMarkKinds];
// What the mark says on the vehicle of this number.
std::string_view MeaningOf(const ExchangeMarkEntry& entry, const VehicleNumber& number);

// Why a word of letters beside or between the digits is taken for no mark.
enum class WordFault : uint8_t {
  None,
  NotAMarking, // neither the letters of a marking nor an exchange mark
  LetterCount, // country-keeper, but 1-3 and 2-5 letters they are not
  Repeated,    // a second marking, country or keeper
};

struct Marking {
  // In capitals, precomposed ("CZ", "ČD"), whatever the case and form written;
  // empty where none is painted.
  std::string_view Country;
  std::string_view Keeper;
  uint8_t Exchange = 0; // ExchangeMark bits
  // The word before or after the number that the letter-code reader claimed,
  // as written; empty for none.
  std::string_view LetterCode;
  // The word that stopped the reading: where it starts in the text, its bytes.
  WordFault Fault = WordFault::None;
  size_t FaultAt = 0;
  size_t FaultBytes = 0;
  // Where Country and Keeper stand; a copy points into its own.
  char Letters[MaxLetterBytes * (MaxCountryLetters + MaxKeeperLetters)] = {};

  Marking() = default;
  Marking(const Marking& other) { *this = other; }
  Marking& operator=(const Marking& other);
};

inline bool HasMarks(const Marking& marking) {
  return !marking.Country.empty() || !marking.Keeper.empty() || marking.Exchange != 0 ||
         !marking.LetterCode.empty();
}

// Whether a word standing in front of the number (front) or behind it is a
// letter code ("Eanos", "A9u"), which is then no marking; it may hold digits.
using LetterCodeReader = bool (*)(std::string_view word, bool front);

// Takes the marks among the words of text (parted by blanks and tabs) into
// marking. number, of text.size() bytes, gets the text with every mark's word
// blanked, so that the positions of the rest stay those of the text. False
// where a word is no mark and no part of a number: a word of letters then
// names its fault, any other leaves Fault None with FaultAt at the character
// that makes it none.
bool SplitMarking(std::string_view text, Marking& marking, char* number = nullptr,
                  LetterCodeReader letterCode = nullptr);

// Reads a number as painted, with its marks: plain digits go straight to the
// reader of printed numbers; marks are kept only beside an EVN (NotOfEvn).
void ReadMarkedNumber(const std::string_view& text, PrintedNumber& reading, Marking& marking,
                      LetterCodeReader letterCode = nullptr);
