#include "command_line/decoding_text.h"

#include <cstring>

#include "command_line/decoding_pieces.h"
#include "command_line/report_writer.h"
#include "numbering/db_number.h"
#include "numbering/number_texts.h"
#include "numbering/printed_form.h"

namespace {

void OutTwoDigits(int value) {
  OutChar(static_cast<char>('0' + value / 10));
  OutChar(static_cast<char>('0' + value % 10));
}

void OutDigits(int value, int count) {
  char digits[4];
  for (int i = count - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  Out(std::string_view(digits, static_cast<size_t>(count)));
}

void OutCountryName(const CountryCode& country) {
  TextBuffer text;
  PutCountryName(text, country);
  Out(TextOf(text));
}

void OutPrefix(const DbPrefix& prefix) {
  TextBuffer text;
  PutPrefix(text, prefix);
  Out(TextOf(text));
}

void OutWarningOfFields(Warning warning, const EvnFields& fields, const VehicleNumber& number,
                        const Marking& marking) {
  TextBuffer text;
  PutWarningText(text, warning, fields, number, marking);
  Out(TextOf(text));
}

// What digits 5-8 say, on every line of a list: ready made but for the rows of
// the wagons' table.
void OutSeries(const EvnFields& fields, const VehicleNumber& number) {
  switch (SeriesKindOf(fields.Type)) {
  case SeriesKind::Freight:
    if (FreightSeriesOf(fields.Series) == nullptr) {
      OutPiece(FreightPiece(number.Digit[4]));
      return;
    }
    break;
  case SeriesKind::Coach:
    OutPiece(CoachPiece(fields.Series / 100));
    return;
  case SeriesKind::None:
    return;
  }
  SeriesReading reading;
  ReadSeries(fields.Type, fields.Series, reading);
  OutSeriesText(reading);
}

// Under the reckoning, digit by digit.
void OutSeriesExplained(const NumberReport& report) {
  const EvnFields& fields = report.Fields;
  SeriesReading reading;
  ReadSeries(fields.Type, fields.Series, reading);
  const int fifth = fields.Series / 1000;
  if (reading.Kind == SeriesKind::Freight) {
    Out("    Stelle 5: ");
    OutInt(fifth);
    Out(", Gattungsbuchstabe ");
    Out(FreightCategoryOf(fifth).Letters);
    Out(" (");
    Out(reading.Meaning);
    Out(")\n");
    if (reading.From == 58) {
      Out("    Stellen 6-8: ");
      OutDigits(fields.Series % 1000, 3);
      Out(", Kennbuchstaben ");
      Out(reading.Letters.substr(1));
      Out(": ");
      Out(reading.Letters);
      OutChar('\n');
    }
  } else if (reading.Kind == SeriesKind::Coach) {
    const bool pair = reading.From == 56 && reading.Layout.empty();
    Out(pair ? "    Stellen 5-6: " : "    Stelle 5: ");
    OutDigits(pair ? fields.Series / 100 : fifth, pair ? 2 : 1);
    SeriesReading kind = reading;
    kind.Layout = {};
    OutSeriesText(kind);
    OutChar('\n');
    if (!reading.Layout.empty()) {
      Out("    Stelle 6: ");
      OutInt(fields.Series / 100 % 10);
      Out(", ");
      Out(reading.Layout);
      OutChar('\n');
    }
    Out("    Stellen 7-8: ");
    OutDigits(fields.Series % 100, 2);
    Out(", Geschwindigkeit und Heizung (nicht aufgeschlüsselt)\n");
  }
  if (!report.Mark.LetterCode.empty()) {
    Out("    Gattungszeichen ");
    Out(report.Mark.LetterCode);
    Out((report.Found & LettersNotOfDigits) != 0 ? ": passt nicht zu den Stellen 5-8\n"
                                                 : ": passt zu den Stellen 5-8\n");
  }
}

void OutWarningLines(const NumberReport& report) {
  for (int i = 0; i < WarningKinds; ++i) {
    const auto warning = static_cast<Warning>(1 << i);
    if ((report.Found & warning) == 0) {
      continue;
    }
    // The two a list meets most come ready made.
    const Piece* piece = warning == UnusedTypeCode ? &TypeWarningPiece(report.Fields.Type)
                         : warning == UnassignedCountry
                             ? &CountryWarningPiece(report.Fields.Country)
                             : nullptr;
    if (piece != nullptr && piece->Length > 0) {
      OutPiece(*piece);
      continue;
    }
    // A note says something about the register, not about the number.
    Out((warning & Notes) != 0 ? "  Hinweis: " : "  Warnung: ");
    OutWarningOfFields(warning, report.Fields, ShownNumber(report), report.Mark);
    OutChar('\n');
  }
}

void OutSumOfPrefix(const DbPrefix& prefix) {
  const KindRule& coach = RuleOf(VehicleKind::PassengerCoach);
  for (int i = 0; i < DbPrefixLength; ++i) {
    Out(i == 0 ? "" : " + ");
    OutInt(WeightedValue(WeightOf(coach, static_cast<int16_t>(i + 1)), prefix.Digit[i]));
  }
  Out(" = ");
  OutInt(PrefixSum(prefix));
}

// What the 6-digit number is: a vehicle of another keeper than the DB has a
// number by the DB's scheme, not a DB number.
std::string_view DbNumberWord(const Marking& marking) {
  return KeptByOtherThanDb(marking.Keeper) ? "Nummer nach DB-Schema" : "DB-Nummer";
}

// How the two check digits relate: the DB number keeps its weights at
// positions 6-11, so only the prefix's sum can move the check digit.
void OutCheckDigitRelation(const VehicleNumber& db, const VehicleNumber& evn,
                           std::string_view word) {
  const DbPrefix& prefix = *DbPrefixOfEvn(evn);
  Out("  Vorsilbe ");
  OutPrefix(prefix);
  Out(" für die Baureihen ");
  OutInt(prefix.FirstClass);
  OutChar('-');
  OutInt(prefix.LastClass);
  Out(": ");
  Out(word);
  OutChar(' ');
  OutPrinted(db);
  Out(" = EVN ");
  OutPrinted(evn);
  Out("\n  die ");
  Out(word);
  Out(" behält an den Stellen 6-11 ihre Gewichte; die Vorsilbe ergibt ");
  OutSumOfPrefix(prefix);
  const int rest = PrefixSum(prefix) % 10;
  if (rest == 0) {
    Out(", endet auf 0: die Prüfziffer bleibt ");
    OutInt(db.CheckDigit);
    OutChar('\n');
    return;
  }
  Out(", endet auf ");
  OutInt(rest);
  Out(": die Prüfziffer der EVN ist die der ");
  Out(word);
  Out(" weniger ");
  OutInt(rest);
  Out(" (modulo 10), ");
  OutInt(db.CheckDigit);
  Out(" - ");
  OutInt(rest);
  Out(" ergibt ");
  OutInt(evn.CheckDigit);
  OutChar('\n');
}

// The DB number names its class, a steam locomotive its old number; a class
// without either is named alone. A car without traction of a fixed unit says
// so, as the kind's word calls it a tractive unit.
void OutDbClass(const NumberReport& report) {
  const VehicleNumber& number = ShownNumber(report);
  const bool right = report.Result.Verdict != Outcome::Wrong;
  VehicleNumber db;
  char steam[MaxSteamNumberLength];
  int steamLength = 0;
  if (right && DbNumberOfEvn(number, db)) {
    Out(", ");
    Out(DbNumberWord(report.Mark));
    OutChar(' ');
    OutPrinted(db);
  } else if (right && (steamLength = OldSteamNumber(number, steam)) > 0) {
    Out(", Dampflok ");
    Out(std::string_view(steam, static_cast<size_t>(steamLength)));
  } else {
    Out(", Baureihe ");
    OutDigits(report.Fields.DbClass, 3);
  }
  if (DbClassRow(report.Fields.DbClass).Unpowered) {
    Out(", Wagen ohne Antrieb");
  }
}

void OutField(const char* positions, int value, int digits, std::string_view what) {
  Out("  Stellen ");
  Out(positions);
  Out(": ");
  OutDigits(value, digits);
  Out(", ");
  Out(what);
}

} // namespace

void OutPrinted(const VehicleNumber& number) {
  char text[MaxPrintedFormLength];
  Out(std::string_view(text, WritePrintedForm(number, text)));
}

void OutChange(const VehicleNumber& given, const VehicleNumber& fixed) {
  TextBuffer text;
  PutChange(text, given, fixed);
  Out(TextOf(text));
}

void OutSeriesText(const SeriesReading& reading) {
  if (reading.Kind == SeriesKind::None) {
    return;
  }
  TextBuffer text;
  PutSeriesText(text, reading);
  Out(", ");
  Out(TextOf(text));
}

void OutTypeText(int type) {
  const TypeCode& entry = TypeCodeOf(type);
  if (entry.Meaning.empty()) {
    Out("Typ ");
    OutTwoDigits(type);
  } else {
    Out(entry.Meaning);
  }
}

void OutCountryText(int country) {
  TextBuffer text;
  PutCountryOfCode(text, country);
  Out(", ");
  Out(TextOf(text));
}

void OutWarningLine(Warning warning, int code) {
  EvnFields fields;
  fields.Type = fields.Country = code;
  Out("  Warnung: ");
  OutWarningOfFields(warning, fields, VehicleNumber{}, Marking{});
  OutChar('\n');
}

void OutDecodingLines(const NumberReport& report) {
  const EvnFields& fields = report.Fields;
  const VehicleNumber& number = ShownNumber(report);
  const bool letters = !report.Mark.LetterCode.empty();
  if (letters) {
    Out("  ");
    Out(report.Mark.LetterCode);
  }
  OutRoom(MaxPrintedFormLength + 4);
  char* out = ReportBuffer.Bytes + ReportBuffer.Used;
  out[0] = out[1] = ' ';
  out += letters ? 1 : 2;
  out += WritePrintedForm(number, out);
  ReportBuffer.Used = static_cast<size_t>(out - ReportBuffer.Bytes);
  const Marking& mark = report.Mark;
  if (!mark.Country.empty() || !mark.Keeper.empty()) {
    OutChar(' ');
    Out(mark.Country);
    Out(!mark.Country.empty() && !mark.Keeper.empty() ? "-" : "");
    Out(mark.Keeper);
  }
  Out(": ");
  const Piece& type = TypePiece(fields.Type);
  if (type.Length > 0) {
    OutPiece(type);
  } else {
    OutTypeText(fields.Type);
  }
  const Piece& country = CountryPiece(fields.Country);
  if (country.Length > 0) {
    OutPiece(country);
  } else {
    OutCountryText(fields.Country);
  }
  OutSeries(fields, number);
  if (fields.DbClass != NoField) {
    OutDbClass(report);
  }
  if (!report.Mark.Keeper.empty()) {
    Out(", Halter ");
    Out(report.Mark.Keeper);
  }
  for (const ExchangeMarkEntry& entry : ExchangeMarks) {
    if (mark.Exchange == 0) {
      break;
    }
    if ((mark.Exchange & entry.Mark) != 0) {
      Out(", ");
      Out(entry.Letters);
      Out(": ");
      Out(MeaningOf(entry, number));
    }
  }
  OutChar('\n');
  if (report.Found != 0) {
    OutWarningLines(report);
  }
}

void OutWarningText(Warning warning, const VehicleNumber& number, const Marking& marking) {
  EvnFields fields;
  DecodeEvn(number, fields);
  OutWarningOfFields(warning, fields, number, marking);
}

void OutImplausible(const VehicleNumber& number, const Marking& marking, Warnings given) {
  const Warnings warnings = ImplausibleBy(WarningsOf(number, marking), given);
  if (warnings == 0) {
    return;
  }
  Out("  unplausibel: ");
  bool first = true;
  for (int i = 0; i < WarningKinds; ++i) {
    const auto warning = static_cast<Warning>(1 << i);
    if ((warnings & warning) != 0) {
      Out(first ? "" : "; ");
      first = false;
      OutWarningText(warning, number, marking);
    }
  }
}

void OutDecodingExplained(const NumberReport& report) {
  const VehicleNumber& number = ShownNumber(report);
  if (!report.Decoded) {
    // A DB locomotive: its EVN, where its class has a prefix.
    VehicleNumber evn;
    if (number.Length == 6 && EvnOfDbNumber(report.Result.Number, evn)) {
      OutCheckDigitRelation(report.Result.Number, evn, "DB-Nummer");
    } else if (number.Length == 6 && number.Digit[0] >= 0 &&
               DbPrefixOfClass(number.Digit[0] * 100) == nullptr) {
      Out("  Baureihe ");
      OutInt(number.Digit[0]);
      Out("xx: keine feste Vorsilbe der EVN\n");
    }
    return;
  }
  const EvnFields& fields = report.Fields;
  OutField("1-2", fields.Type, 2, "Typcode: ");
  Out(fields.TypeEntry->Meaning.empty() ? "ohne Eintrag" : fields.TypeEntry->Meaning);
  Out(" (");
  Out(EvnKindWord(fields.Kind));
  Out(")\n");
  OutField("3-4", fields.Country, 2, "Ländercode: ");
  if (fields.CountryEntry == nullptr) {
    Out("nicht vergeben");
  } else {
    OutCountryName(*fields.CountryEntry);
  }
  OutChar('\n');
  OutField("5-8", fields.Series, 4, "Serie");
  if (fields.DbClass != NoField) {
    Out(" (fünfte Ziffer ");
    OutInt(number.Digit[4]);
    Out(", DB-Baureihe ");
    OutDigits(fields.DbClass, 3);
    char steam[MaxSteamNumberLength];
    if (const int length = OldSteamNumber(report.Result.Number, steam); length > 0) {
      Out(": Dampflok ");
      Out(std::string_view(steam, static_cast<size_t>(length)));
    }
    OutChar(')');
  }
  OutChar('\n');
  OutSeriesExplained(report);
  OutField("9-11", fields.Serial, 3, "Ordnungsnummer\n");
  Out("  Stelle 12: ");
  OutInt(report.Result.Number.CheckDigit);
  Out(", Prüfziffer\n");
  VehicleNumber db;
  VehicleNumber evn = report.Result.Number;
  if (fields.DbClass != NoField && DbNumberOfEvn(evn, db)) {
    OutCheckDigitRelation(db, evn, DbNumberWord(report.Mark));
  }
}
