#include "numbering/number_texts.h"

#include <cstring>

#include "numbering/utf8.h"
#include "numbering/vehicle_series.h"

namespace {

void PutChar(TextBuffer& text, char c) {
  Put(text, std::string_view(&c, 1));
}

void PutDigits(TextBuffer& text, int value, int count) {
  char digits[4];
  for (int i = count - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  Put(text, std::string_view(digits, static_cast<size_t>(count)));
}

void PutBadCharacter(TextBuffer& text, uint32_t c, bool isByte) {
  if (isByte) {
    Put(text, "ungültiges Byte 0x");
  } else if (c < 0x20 || c == 0x7F) {
    Put(text, "Steuerzeichen 0x");
  } else if (c < 0x80) {
    Put(text, "unerlaubtes Zeichen '");
    PutChar(text, static_cast<char>(c));
    Put(text, "' (erlaubt: Ziffern, x, Leerzeichen, Punkt, Bindestrich)");
    return;
  } else {
    Put(text, "unerlaubtes Zeichen U+");
  }
  const char* hex = "0123456789ABCDEF";
  // Code points as usual: at least four hex digits, no padding beyond.
  const int digits = isByte || c < 0x80 ? 2 : (c < 0x10000 ? 4 : (c < 0x100000 ? 5 : 6));
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    PutChar(text, hex[(c >> shift) & 15]);
  }
}

// "Baureihe 253 ist eine Diesellok: Typcode 92 oder 98, nicht 94 (253 gehört
// zu 92 80 1)": what the class says against the type code.
void PutClassNotOfType(TextBuffer& text, const VehicleNumber& number) {
  const int type = DigitsValue(number, 0, 1);
  const int dbClass = DigitsValue(number, 5, 7);
  const DbPrefix& row = DbClassRow(dbClass);
  Put(text, "Baureihe ");
  PutDigits(text, dbClass, 3);
  Put(text, " ist ");
  Put(text, row.What);
  Put(text, ": Typcode ");
  bool first = true;
  for (int fits = 90; fits <= 98; ++fits) {
    if ((row.Types & TypeBit(fits)) != 0) {
      Put(text, first ? "" : " oder ");
      first = false;
      PutDigits(text, fits, 2);
    }
  }
  Put(text, ", nicht ");
  PutDigits(text, type, 2);
  if (row.Fixed) {
    Put(text, " (");
    PutDigits(text, dbClass, 3);
    Put(text, " gehört zu ");
    PutPrefix(text, row);
    PutChar(text, ')');
  }
}

void PutNotes(TextBuffer& text, const EvnFields& fields) {
  Put(text, "Quelle unklar: ");
  const bool typeNote = fields.TypeEntry != nullptr && !fields.TypeEntry->Note.empty();
  if (typeNote) {
    Put(text, fields.TypeEntry->Note);
  }
  if (fields.CountryEntry != nullptr && !fields.CountryEntry->Note.empty()) {
    Put(text, typeNote ? "; " : "");
    Put(text, fields.CountryEntry->Note);
  }
}

// "5377 (Eanos)", "21-94 (B)": digits 5-8 as printed and the letters they give.
void PutSeriesLetters(TextBuffer& text, const EvnFields& fields) {
  SeriesReading reading;
  ReadSeries(fields.Type, fields.Series, reading);
  const bool coach = reading.Kind == SeriesKind::Coach;
  PutDigits(text, fields.Series / (coach ? 100 : 1000), coach ? 2 : 1);
  Put(text, coach ? "-" : "");
  PutDigits(text, fields.Series % (coach ? 100 : 1000), coach ? 2 : 3);
  Put(text, " (");
  Put(text, reading.Letters);
  PutChar(text, ')');
}

// A word that stops the reading is shown only so far; it holds nothing but
// letters and hyphens, which every face shows as they are.
constexpr size_t ShownWord = 24;

void PutWordFault(TextBuffer& text, const NumberReport& report) {
  const Marking& mark = report.Mark;
  const std::string_view word = report.Input.substr(mark.FaultAt, mark.FaultBytes);
  size_t shown = word.size() < ShownWord ? word.size() : ShownWord;
  // Never into a letter's bytes.
  while (shown < word.size() && (static_cast<unsigned char>(word[shown]) & 0xC0) == 0x80) {
    --shown;
  }
  PutChar(text, '\'');
  Put(text, word.substr(0, shown));
  Put(text, shown < word.size() ? "...'" : "'");
  switch (mark.Fault) {
  case WordFault::None:
  case WordFault::NotAMarking:
    Put(text, " ist keine Kennzeichnung (wie D-DB, vor oder hinter der Nummer) und kein Zeichen "
              "wie RIV, TEN, PPW, RIC, INTERFRIGO, EUROP");
    return;
  case WordFault::LetterCount:
    Put(text, " ist keine Kennzeichnung: 1 bis 3 Länderbuchstaben, Bindestrich, 2 bis 5 "
              "Buchstaben des Halters");
    return;
  case WordFault::Repeated:
    Put(text, ": die Nummer hat schon eine Kennzeichnung");
    return;
  }
}

} // namespace

void PutInt(TextBuffer& text, long value) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* at = end;
  const bool negative = value < 0;
  unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : value;
  do {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) {
    *--at = '-';
  }
  Put(text, std::string_view(at, static_cast<size_t>(end - at)));
}

uint32_t BadCharacterOf(const NumberReport& report, bool& isByte) {
  const std::string_view text = report.Input;
  const size_t at = report.Reading.BadAt;
  isByte = false;
  if (at >= text.size()) {
    return 0;
  }
  // The character as the user sees it, or the byte that starts no character.
  size_t length = 1;
  const char32_t c = ReadUtf8At(text, at, length);
  isByte = c == NotUtf8;
  return isByte ? static_cast<unsigned char>(text[at]) : c;
}

void PutReason(TextBuffer& text, const NumberReport& report) {
  bool isByte = false;
  const uint32_t bad =
      report.Reading.Error == ReadingError::BadCharacter ? BadCharacterOf(report, isByte) : 0;
  PutReason(text, report, bad, isByte);
}

void PutReason(TextBuffer& text, const NumberReport& report, uint32_t badCharacter, bool isByte) {
  const PrintedNumber& reading = report.Reading;
  switch (reading.Error) {
  case ReadingError::None:
    // Read well, so refused by the arithmetic: the one reason it has.
    PutInt(text, report.Result.SoughtCount);
    Put(text, " gesuchte Ziffern, höchstens ");
    PutInt(text, MaxSoughtDigits);
    return;
  case ReadingError::Empty:
    Put(text, "leer");
    return;
  case ReadingError::TooLong:
    Put(text, "zu lang: ");
    PutInt(text, static_cast<long>(report.InputBytes));
    Put(text, " Bytes, eine Nummer hat höchstens ");
    PutInt(text, static_cast<long>(MaxPrintedLength));
    return;
  case ReadingError::BadCharacter:
    PutBadCharacter(text, badCharacter, isByte);
    return;
  case ReadingError::NoCheckDigit:
    Put(text, "keine Prüfziffer hinter dem Bindestrich");
    return;
  case ReadingError::CheckNotOneDigit:
    Put(text, "hinter dem letzten Bindestrich steht nicht genau eine Ziffer");
    return;
  case ReadingError::CheckNotSeparated:
    Put(text, "Prüfziffer nicht abgetrennt: ");
    PutInt(text, static_cast<long>(reading.Count));
    Put(text, " Ziffern ohne Bindestrich");
    return;
  case ReadingError::WrongCount:
    PutInt(text, static_cast<long>(reading.Count));
    Put(text, reading.Count == 1 ? " Stelle" : " Stellen");
    Put(text, "; eine Nummer hat 6 (LOK), 7 (G-Wagen) oder 11 (EVN)");
    return;
  case ReadingError::NotAMarking:
    PutWordFault(text, report);
    return;
  case ReadingError::MarkingNotOfEvn:
    Put(text, "Kennzeichnung nur bei einer EVN (11 oder 12 Ziffern), hier ");
    PutInt(text, static_cast<long>(reading.Count));
    Put(text, reading.Count == 1 ? " Stelle" : " Stellen");
    return;
  }
}

void PutVerdict(TextBuffer& text, const NumberReport& report) {
  const Completion& result = report.Result;
  switch (StatusOf(report)) {
  case ResultStatus::Valid:
    Put(text, RightVerdict);
    return;
  case ResultStatus::Wrong:
    PutWrongCheckDigit(text, result.Number.CheckDigit);
    return;
  case ResultStatus::Completed:
    if (result.Verdict == Outcome::Computed) {
      Put(text, "Prüfziffer berechnet");
    } else if (const char* traction = TractionOf(report, result.Number)) {
      // The label without the blanks that pad it in the screens' list.
      std::string_view label = traction;
      while (!label.empty() && label.back() == ' ') {
        label.remove_suffix(1);
      }
      Put(text, "Traktionsart ");
      Put(text, label);
    } else {
      Put(text, "Ziffer an ");
      for (int i = 0; i < report.Reading.Number.Length; ++i) {
        if (IsSought(report.Reading.Number, i)) {
          Put(text, "Stelle ");
          PutInt(text, i + 1);
        }
      }
      Put(text, " berechnet");
    }
    return;
  case ResultStatus::Ambiguous:
    Put(text, "mehrdeutig, ");
    PutInt(text, result.CandidateCount);
    Put(text, " Möglichkeiten");
    return;
  case ResultStatus::Invalid:
    Put(text, "ungültig: ");
    PutReason(text, report);
    return;
  }
}

void PutCountryName(TextBuffer& text, const CountryCode& country) {
  Put(text, country.Name);
  if (!country.Iso.empty() || !country.Marking.empty()) {
    Put(text, " (");
    Put(text, country.Iso);
    Put(text, !country.Iso.empty() && !country.Marking.empty() ? ", " : "");
    Put(text, country.Marking);
    PutChar(text, ')');
  }
  if (!country.OldOwner.empty()) {
    Put(text, country.Standing == CountryStanding::Legacy ? ": alter Eigentumscode der "
                                                          : " oder alter Eigentumscode der ");
    Put(text, country.OldOwner);
  } else if (country.Standing == CountryStanding::Legacy) {
    Put(text, ", alter Code");
  }
}

void PutCountryOfCode(TextBuffer& text, int code) {
  if (const CountryCode* entry = CountryOfCode(code)) {
    PutCountryName(text, *entry);
  } else {
    Put(text, "Land ");
    PutDigits(text, code, 2);
    Put(text, " nicht vergeben");
  }
}

void PutSeriesText(TextBuffer& text, const SeriesReading& reading) {
  if (reading.Kind == SeriesKind::None) {
    return;
  }
  if (reading.Letters.empty()) {
    Put(text, reading.Meaning);
  } else {
    Put(text, "Gattung ");
    Put(text, reading.Letters);
    Put(text, " (");
    Put(text, reading.Meaning);
  }
  if (!reading.Layout.empty()) {
    Put(text, ", ");
    Put(text, reading.Layout);
  }
  Put(text, reading.Letters.empty() ? "" : ")");
}

void PutWrongCheckDigit(TextBuffer& text, int checkDigit) {
  Put(text, "falsch, die Prüfziffer muss ");
  PutInt(text, checkDigit);
  Put(text, " sein");
}

void PutChange(TextBuffer& text, const VehicleNumber& given, const VehicleNumber& fixed) {
  const Change change = ChangeOf(given, fixed);
  switch (change.Kind) {
  case ChangeKind::CheckDigit:
    Put(text, "Prüfziffer");
    return;
  case ChangeKind::Digit:
    Put(text, "Stelle ");
    PutInt(text, change.Position);
    return;
  case ChangeKind::Swap:
    Put(text, "Stellen ");
    PutInt(text, change.Position);
    Put(text, " und ");
    PutInt(text, change.Position + 1);
    Put(text, " getauscht");
    return;
  case ChangeKind::SwapWithCheck:
    Put(text, "Stelle ");
    PutInt(text, change.Position);
    Put(text, " und Prüfziffer getauscht");
    return;
  }
}

std::string_view WarningLead(Warning warning, bool first) {
  const bool note = (warning & Notes) != 0;
  return first ? (note ? "Hinweis: " : "") : (note ? "; Hinweis: " : "; ");
}

void PutWarningText(TextBuffer& text, Warning warning, const EvnFields& fields,
                    const VehicleNumber& number, const Marking& marking) {
  switch (warning) {
  case UnassignedCountry:
    Put(text, "Ländercode ");
    PutDigits(text, fields.Country, 2);
    Put(text, " ist nicht vergeben");
    return;
  case UnusedTypeCode:
    Put(text, "Typcode ");
    PutDigits(text, fields.Type, 2);
    Put(text, " wird nach den Regeln nicht verwendet");
    return;
  case MarkingNotOfCountry:
    Put(text, "Kennzeichen ");
    Put(text, marking.Country);
    Put(text, " passt nicht zu Ländercode ");
    PutDigits(text, fields.Country, 2);
    Put(text, " (");
    Put(text, fields.CountryEntry->Marking);
    PutChar(text, ')');
    return;
  case ClassNotOfType:
    PutClassNotOfType(text, number);
    return;
  case LegacyCountryCode:
    Put(text, "Ländercode ");
    PutDigits(text, fields.Country, 2);
    Put(text, " ist ein alter Code: ");
    Put(text, fields.CountryEntry->Note);
    return;
  case SourceUnclear:
    PutNotes(text, fields);
    return;
  case LettersNotOfDigits:
    Put(text, "Gattungszeichen ");
    Put(text, marking.LetterCode);
    Put(text, " passt nicht zu ");
    PutSeriesLetters(text, fields);
    return;
  }
}

void PutPrefix(TextBuffer& text, const DbPrefix& prefix) {
  const char digits[] = {
      static_cast<char>('0' + prefix.Digit[0]), static_cast<char>('0' + prefix.Digit[1]), ' ',
      static_cast<char>('0' + prefix.Digit[2]), static_cast<char>('0' + prefix.Digit[3]), ' ',
      static_cast<char>('0' + prefix.Digit[4])};
  Put(text, std::string_view(digits, sizeof digits));
}
