#include "numbering/plausibility.h"

#include "numbering/db_number.h"
#include "numbering/letter_code.h"

namespace {

constexpr std::string_view Codes[WarningKinds] = {
    "unassigned_country",  "unused_type_code",     "marking_not_of_country", "class_not_of_type",
    "legacy_country_code", "letter_code_mismatch", "source_unclear",
};

constexpr int Germany = 80;

// A legacy row's note says what became of the code; any other row's, where the
// sources are unclear.
Warnings CountryWarnings(const CountryCode* country) {
  if (country == nullptr) {
    return UnassignedCountry;
  }
  if (country->Standing == CountryStanding::Legacy) {
    return LegacyCountryCode;
  }
  return country->Note.empty() ? 0 : SourceUnclear;
}

// What the marking and a German tractive unit's class add, apart: most lines
// have neither, and their path then keeps to a few registers.
[[gnu::noinline]] Warnings MarkingAndClassWarnings(const EvnFields& fields, const Marking& marking,
                                                   Warnings warnings) {
  // Where no source gives a country's letters, no letters can be said not to fit.
  if (!marking.Country.empty() && fields.CountryEntry != nullptr &&
      !fields.CountryEntry->Marking.empty() && fields.CountryEntry->Marking != marking.Country) {
    warnings |= MarkingNotOfCountry;
  }
  if (fields.DbClass != NoField && fields.Country == Germany &&
      !ClassFitsType(fields.DbClass, fields.Type)) {
    warnings |= ClassNotOfType;
  }
  if (!marking.LetterCode.empty() &&
      !LetterCodeFits(marking.LetterCode, fields.Type, fields.Series)) {
    warnings |= LettersNotOfDigits;
  }
  return warnings;
}

} // namespace

Warnings WarningsOf(const EvnFields& fields, const Marking& marking) {
  // What a code says alone, from the entries decoding found: no table to be
  // made on first use, whose guard would cost this path its few registers.
  const Warnings warnings = static_cast<Warnings>(
      (fields.Country != NoField ? CountryWarnings(fields.CountryEntry) : 0) |
      (fields.TypeEntry != nullptr && !fields.TypeEntry->Used ? UnusedTypeCode : 0) |
      (fields.TypeEntry != nullptr && !fields.TypeEntry->Note.empty() ? SourceUnclear : 0));
  const bool germanClass = fields.DbClass != NoField && fields.Country == Germany;
  if (marking.Country.empty() && marking.LetterCode.empty() && !germanClass) {
    return warnings;
  }
  return MarkingAndClassWarnings(fields, marking, warnings);
}

namespace {

template <typename Item>
int Partition(Item* items, int count, const Marking& marking, Warnings given) {
  // Stable, in place: at most a hundred items, each moved at most once per pass.
  int plausible = 0;
  for (int i = 0; i < count; ++i) {
    if (ImplausibleBy(WarningsOf(items[i], marking), given) != 0) {
      continue;
    }
    const Item item = items[i];
    for (int j = i; j > plausible; --j) {
      items[j] = items[j - 1];
    }
    items[plausible++] = item;
  }
  return plausible;
}

} // namespace

std::string_view WarningCode(Warning warning) {
  for (int i = 0; i < WarningKinds; ++i) {
    if (warning == 1 << i) {
      return Codes[i];
    }
  }
  return "";
}

Warnings WarningsOf(const VehicleNumber& number, const Marking& marking) {
  if (!IsEvn(number)) {
    return 0;
  }
  EvnFields fields;
  DecodeEvn(number, fields);
  return WarningsOf(fields, marking);
}

void OrderPlausibleFirst(Completion& result, const Marking& marking, Warnings given) {
  Partition(result.Candidates, result.CandidateCount, marking, given);
  Partition(result.Corrections, result.CorrectionCount, marking, given);
}
