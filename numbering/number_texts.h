#pragma once
// The German texts about a number that every face shows alike: why an input
// is no number, what a correction changed, what a warning says. Written into a
// buffer of the caller's, so that the command line copies them into its output
// and the Python module makes strings of them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "numbering/db_number.h"
#include "numbering/number_input.h"
#include "numbering/vehicle_series.h"

struct TextBuffer {
  // The longest text is a warning with both registers' notes.
  static constexpr size_t Size = 1024;
  char Bytes[Size];
  size_t Used = 0;
};

// Text beyond the buffer's size is left out. Inline, as every line's verdict is
// a few of these, whatever the optimiser's budget for inlining across files.
inline void Put(TextBuffer& text, std::string_view piece) {
  const size_t room = TextBuffer::Size - text.Used;
  const size_t size = piece.size() < room ? piece.size() : room;
  // An empty view may have no data at all, which memcpy must not be given.
  if (size > 0) {
    std::memcpy(text.Bytes + text.Used, piece.data(), size);
    text.Used += size;
  }
}
void PutInt(TextBuffer& text, long value);
inline std::string_view TextOf(const TextBuffer& text) {
  return {text.Bytes, text.Used};
}

// The names of the cells a table gets appended, in their order.
inline constexpr std::string_view AppendedColumnNames[] = {
    "Status", "Nummer", "Prüfziffer", "Art", "Land", "Warnungen", "Gattung"};
// Why a table's row brings no number: a quote left open, no cell in the
// column (named by its number or, in quotes, its name).
inline constexpr std::string_view UnclosedQuoteText = "Anführungszeichen nicht geschlossen";
inline constexpr std::string_view NoColumnText = "keine Spalte ";
// The status in a table's cell: "richtig", "falsch", ...
inline std::string_view StatusWord(ResultStatus status) {
  constexpr std::string_view Words[] = {"richtig", "falsch", "ergänzt", "mehrdeutig", "ungültig"};
  return Words[static_cast<int>(status)];
}
// The character a BadCharacter reading stopped at: a code point, or the byte
// that starts no character (isByte).
uint32_t BadCharacterOf(const NumberReport& report, bool& isByte);
// Why an input is invalid, naming the character the reading stopped at.
void PutReason(TextBuffer& text, const NumberReport& report);
// Why an input is invalid. badCharacter is the character a BadCharacter
// reading stopped at, or with isByte the byte that starts no character.
void PutReason(TextBuffer& text, const NumberReport& report, uint32_t badCharacter, bool isByte);
// The verdict on a number read whole and right, as PutVerdict writes it.
inline constexpr std::string_view RightVerdict = "richtig";
// The verdict on an input: "richtig", "falsch, die Prüfziffer muss 4 sein",
// "Ziffer an Stelle 10 berechnet", "mehrdeutig, 10 Möglichkeiten", "ungültig: leer".
void PutVerdict(TextBuffer& text, const NumberReport& report);
// "Deutschland (DE, D)", with what the register lacks left out; an old owner
// code beside the country it is now.
void PutCountryName(TextBuffer& text, const CountryCode& country);
// The country of a code, or "Land 99 nicht vergeben".
void PutCountryOfCode(TextBuffer& text, int code);
// What digits 5-8 say: "Gattung Eanos (offener Wagen ...)", a coach's layout
// after its kind; nothing where they are not read.
void PutSeriesText(TextBuffer& text, const SeriesReading& reading);
// "falsch, die Prüfziffer muss 4 sein".
void PutWrongCheckDigit(TextBuffer& text, int checkDigit);
// What a correction changed against the number as given: "Stelle 3".
void PutChange(TextBuffer& text, const VehicleNumber& given, const VehicleNumber& fixed);
// What stands before a warning's text where all of them share one cell: "; "
// after the first, "Hinweis: " before a note.
std::string_view WarningLead(Warning warning, bool first);
// One warning's text about the decoded number and its marking.
void PutWarningText(TextBuffer& text, Warning warning, const EvnFields& fields,
                    const VehicleNumber& number, const Marking& marking);
// A prefix of the DB numbers' EVNs: "91 80 6".
void PutPrefix(TextBuffer& text, const DbPrefix& prefix);
