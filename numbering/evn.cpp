#include "numbering/evn.h"

#include <cstring>

namespace {

// The first digit's kind; a 9 needs the second digit too. Source: TSI OPE
// (Regulation (EU) 2019/773) Appendix H, the digits of the vehicle number.
struct KindRecord {
  std::string_view Word;
  int Columns;
};
constexpr KindRecord KindWords[] = {
    {"Güterwagen", 10},     {"Reisezugwagen", 13}, {"Triebfahrzeug", 13},
    {"Sonderfahrzeug", 14}, {"Fahrzeug", 8},
};

constexpr EvnKind ByFirstDigit[10] = {
    EvnKind::FreightWagon,   EvnKind::FreightWagon,   EvnKind::FreightWagon,
    EvnKind::FreightWagon,   EvnKind::FreightWagon,   EvnKind::PassengerCoach,
    EvnKind::PassengerCoach, EvnKind::PassengerCoach, EvnKind::FreightWagon,
    EvnKind::TractiveUnit,
};

constexpr int Germany = 80;

// The kind of every type code, looked up as every line of a list asks.
struct KindTable {
  EvnKind Of[100] = {};
  constexpr KindTable() {
    for (int type = 0; type < 100; ++type) {
      Of[type] = type == 99 ? EvnKind::SpecialVehicle : ByFirstDigit[type / 10];
    }
  }
};
constexpr KindTable KindOfType;

} // namespace

EvnKind EvnKindOf(const VehicleNumber& number) {
  const int first = number.Digit[0];
  if (first < 0 || first > 9) {
    return EvnKind::Unknown;
  }
  if (first != 9) {
    return ByFirstDigit[first];
  }
  const int second = number.Digit[1];
  if (second < 0) {
    return EvnKind::Unknown;
  }
  return second == 9 ? EvnKind::SpecialVehicle : EvnKind::TractiveUnit;
}

std::string_view EvnKindWord(EvnKind kind) {
  return KindWords[static_cast<int>(kind)].Word;
}

int EvnKindWordColumns(EvnKind kind) {
  return KindWords[static_cast<int>(kind)].Columns;
}

void DecodeEvn(const VehicleNumber& number, EvnFields& fields) {
  const int8_t* d = number.Digit;
  if (number.Length == EvnLength && AllPositionsKnown(d)) {
    // Every line of a list: straight from the digits.
    const int type = d[0] * 10 + d[1];
    const int country = d[2] * 10 + d[3];
    fields.Kind = KindOfType.Of[type];
    fields.Type = type;
    fields.Country = country;
    fields.Series = ((d[4] * 10 + d[5]) * 10 + d[6]) * 10 + d[7];
    fields.Serial = (d[8] * 10 + d[9]) * 10 + d[10];
    fields.TypeEntry = &TypeCodeOf(type);
    fields.CountryEntry = CountryOfCode(country);
    fields.DbClass =
        country == Germany && type >= 90 && type <= 98 ? (d[5] * 10 + d[6]) * 10 + d[7] : NoField;
    return;
  }
  fields.Kind = EvnKindOf(number);
  fields.Type = DigitsValue(number, 0, 1);
  fields.Country = DigitsValue(number, 2, 3);
  fields.Series = DigitsValue(number, 4, 7);
  fields.Serial = DigitsValue(number, 8, 10);
  fields.TypeEntry = fields.Type == NoField ? nullptr : &TypeCodeOf(fields.Type);
  fields.CountryEntry = fields.Country == NoField ? nullptr : CountryOfCode(fields.Country);
  const bool germanTractive = fields.Country == Germany && fields.Type >= 90 && fields.Type <= 98;
  fields.DbClass = germanTractive ? DigitsValue(number, 5, 7) : NoField;
}
