#include "numbering/country_codes.h"

#include <array>

namespace {

// The codes and countries are the UIC's list of country codes (UIC/OSJD leaflet 920-14, as
// the UIC publishes it with its updates): 49 for Bosnia and Herzegovina, with 44 (Republika
// Srpska) and 50 (the Federation) still allowed on existing applications, and 34 Laos and
// 89 Tanzania added in February 2024. The ISO 3166-1 alpha-2 codes are ISO's, as the
// published copies of the UIC list give them beside each code; Kosovo has none.
//
// The letters painted on vehicles are the alphabetical country codes of the TSI's numbering
// appendix (Decision 2007/756/EC Appendix 6 Part 4 as amended, now Implementing Decision
// (EU) 2018/1614). That table could not be read in full here, so each row's letters were
// checked against our own first collection, the railway country pages of egtre.info
// ("UIC code: numeric, alpha"), the country pages of trainpaparazzo.be ("NVR: 71 E-(VKM)")
// and a public UIC-to-ISO mapping table (the npm package uic-codes). Where these disagree
// the letters stay empty and the note says so:
//   21 Belarus:     BY (our collection, marked uncertain) against BLR (uic-codes);
//   57 Azerbaijan:  AZ (our collection) against AZE (egtre.info, uic-codes);
//   58 Armenia:     AM (our collection, marked uncertain) against ARM (egtre.info, uic-codes);
//   68 Afghanistan: AF (uic-codes) only; the road sign would be AFG.
// Rows taken despite one dissenting source whose error is plain:
//   62 Montenegro: MNE (egtre.info, our collection); uic-codes still has CG of Serbia and
//                  Montenegro, which split in 2006;
//   71 Spain:      E (trainpaparazzo.be, our collection); uic-codes has the ISO code ES;
//   90 Egypt:      ET on vehicles (all sources), while its ISO code is EG (ET is Ethiopia's).
// The letters follow the international road signs, not ISO: D, not DE.
//
// Until 2006 digits 3-4 named the owning railway, not the country; two of those owner codes
// are still painted on wagons that were never renumbered, and the register holds them as they
// are: 68 of the Ahaus Alstätter Eisenbahn (AAE, now VTG; 33 68 4557 232-8, a VTG Sgns, photo
// on fotocommunity.de "Ein Afghane in Osnabrück?"), the same digits as Afghanistan's country
// code, and 43 of the GySEV (Raab-Oedenburg-Ebenfurter Eisenbahn), no country code of the
// list, so held as a legacy code of its own (our first collection; no photo of a 43 wagon was
// found, so whether the GySEV renumbered its wagons is open).
//
// 38 Kosovo is only in one secondary copy of the list, not in the UIC's notes on it; it is
// kept, with a note, so that a number under it is reported as doubtful rather than as
// unassigned.
constexpr CountryCode Countries[] = {
    {10, "Finnland", "FI", "FIN", CountryStanding::InForce, ""},
    {20, "Russland", "RU", "RUS", CountryStanding::InForce, ""},
    {21, "Belarus", "BY", "", CountryStanding::InForce,
     "Buchstaben unklar: BY oder BLR, die Quellen sind uneins"},
    {22, "Ukraine", "UA", "UA", CountryStanding::InForce, ""},
    {23, "Moldau", "MD", "MD", CountryStanding::InForce, ""},
    {24, "Litauen", "LT", "LT", CountryStanding::InForce, ""},
    {25, "Lettland", "LV", "LV", CountryStanding::InForce, ""},
    {26, "Estland", "EE", "EST", CountryStanding::InForce, ""},
    {27, "Kasachstan", "KZ", "KZ", CountryStanding::InForce, ""},
    {28, "Georgien", "GE", "GE", CountryStanding::InForce, ""},
    {29, "Usbekistan", "UZ", "UZ", CountryStanding::InForce, ""},
    {30, "Nordkorea", "KP", "PRK", CountryStanding::InForce, ""},
    {31, "Mongolei", "MN", "MGL", CountryStanding::InForce, ""},
    {32, "Vietnam", "VN", "VN", CountryStanding::InForce, ""},
    {33, "China", "CN", "RC", CountryStanding::InForce, ""},
    {34, "Laos", "LA", "", CountryStanding::InForce,
     "Seit 2024 in der UIC-Liste; keine Quelle nennt die Buchstaben am Fahrzeug"},
    {38, "Kosovo", "", "", CountryStanding::InForce,
     "Nur in einer Abschrift der UIC-Liste, nicht in den Mitteilungen der UIC"},
    {40, "Kuba", "CU", "C", CountryStanding::InForce, ""},
    {41, "Albanien", "AL", "AL", CountryStanding::InForce, ""},
    {42, "Japan", "JP", "J", CountryStanding::InForce, ""},
    {43, "Ungarn/Österreich", "", "", CountryStanding::Legacy,
     "kein Ländercode der UIC-Liste, sondern der Eigentumscode der GySEV vor 2006", "GySEV"},
    {44, "Bosnien und Herzegowina (Republika Srpska)", "BA", "", CountryStanding::Legacy,
     "nur für bestehende Anwendungen; heute 49"},
    {49, "Bosnien und Herzegowina", "BA", "BIH", CountryStanding::InForce, ""},
    {50, "Bosnien und Herzegowina (Föderation)", "BA", "", CountryStanding::Legacy,
     "nur für bestehende Anwendungen; heute 49"},
    {51, "Polen", "PL", "PL", CountryStanding::InForce, ""},
    {52, "Bulgarien", "BG", "BG", CountryStanding::InForce, ""},
    {53, "Rumänien", "RO", "RO", CountryStanding::InForce, ""},
    {54, "Tschechien", "CZ", "CZ", CountryStanding::InForce, ""},
    {55, "Ungarn", "HU", "H", CountryStanding::InForce, ""},
    {56, "Slowakei", "SK", "SK", CountryStanding::InForce, ""},
    {57, "Aserbaidschan", "AZ", "", CountryStanding::InForce,
     "Buchstaben unklar: AZ oder AZE, die Quellen sind uneins"},
    {58, "Armenien", "AM", "", CountryStanding::InForce,
     "Buchstaben unklar: AM oder ARM, die Quellen sind uneins"},
    {59, "Kirgisistan", "KG", "KS", CountryStanding::InForce, ""},
    {60, "Irland", "IE", "IRL", CountryStanding::InForce, ""},
    {61, "Südkorea", "KR", "ROK", CountryStanding::InForce, ""},
    {62, "Montenegro", "ME", "MNE", CountryStanding::InForce, ""},
    {65, "Nordmazedonien", "MK", "MK", CountryStanding::InForce, ""},
    {66, "Tadschikistan", "TJ", "TJ", CountryStanding::InForce, ""},
    {67, "Turkmenistan", "TM", "TM", CountryStanding::InForce, ""},
    {68, "Afghanistan", "AF", "", CountryStanding::InForce,
     "Buchstaben unklar: nur eine Quelle nennt AF", "AAE"},
    {70, "Vereinigtes Königreich", "GB", "GB", CountryStanding::InForce, ""},
    {71, "Spanien", "ES", "E", CountryStanding::InForce, ""},
    {72, "Serbien", "RS", "SRB", CountryStanding::InForce, ""},
    {73, "Griechenland", "GR", "GR", CountryStanding::InForce, ""},
    {74, "Schweden", "SE", "S", CountryStanding::InForce, ""},
    {75, "Türkei", "TR", "TR", CountryStanding::InForce, ""},
    {76, "Norwegen", "NO", "N", CountryStanding::InForce, ""},
    {78, "Kroatien", "HR", "HR", CountryStanding::InForce, ""},
    {79, "Slowenien", "SI", "SLO", CountryStanding::InForce, ""},
    {80, "Deutschland", "DE", "D", CountryStanding::InForce, ""},
    {81, "Österreich", "AT", "A", CountryStanding::InForce, ""},
    {82, "Luxemburg", "LU", "L", CountryStanding::InForce, ""},
    {83, "Italien", "IT", "I", CountryStanding::InForce, ""},
    {84, "Niederlande", "NL", "NL", CountryStanding::InForce, ""},
    {85, "Schweiz", "CH", "CH", CountryStanding::InForce, ""},
    {86, "Dänemark", "DK", "DK", CountryStanding::InForce, ""},
    {87, "Frankreich", "FR", "F", CountryStanding::InForce, ""},
    {88, "Belgien", "BE", "B", CountryStanding::InForce, ""},
    {89, "Tansania", "TZ", "", CountryStanding::InForce,
     "Seit 2024 in der UIC-Liste; keine Quelle nennt die Buchstaben am Fahrzeug"},
    {90, "Ägypten", "EG", "ET", CountryStanding::InForce, ""},
    {91, "Tunesien", "TN", "TN", CountryStanding::InForce, ""},
    {92, "Algerien", "DZ", "DZ", CountryStanding::InForce, ""},
    {93, "Marokko", "MA", "MA", CountryStanding::InForce, ""},
    {94, "Portugal", "PT", "P", CountryStanding::InForce, ""},
    {95, "Israel", "IL", "IL", CountryStanding::InForce, ""},
    {96, "Iran", "IR", "IR", CountryStanding::InForce, ""},
    {97, "Syrien", "SY", "SYR", CountryStanding::InForce, ""},
    {98, "Libanon", "LB", "RL", CountryStanding::InForce, ""},
    {99, "Irak", "IQ", "IRQ", CountryStanding::InForce, ""},
};

constexpr int CountryCount = static_cast<int>(std::size(Countries));

// The command line decodes a million numbers a second: a code finds its row by
// index, nullptr where it is unassigned.
struct CodeIndex {
  std::array<const CountryCode*, 100> Row{};
  constexpr CodeIndex() {
    for (const CountryCode& country : Countries) {
      Row[country.Code] = &country;
    }
  }
};
constexpr CodeIndex Index;

constexpr bool CodesAscendAndFit() {
  for (int row = 0; row < CountryCount; ++row) {
    if (Countries[row].Code < 0 || Countries[row].Code > 99) {
      return false;
    }
    if (row > 0 && Countries[row].Code <= Countries[row - 1].Code) {
      return false;
    }
  }
  return true;
}
static_assert(CodesAscendAndFit(), "codes 0-99, ascending, each once");

constexpr bool MarkingsUnique() {
  for (int a = 0; a < CountryCount; ++a) {
    for (int b = a + 1; b < CountryCount; ++b) {
      if (!Countries[a].Marking.empty() && Countries[a].Marking == Countries[b].Marking) {
        return false;
      }
    }
  }
  return true;
}
static_assert(MarkingsUnique(), "the letters on a vehicle name one country");

} // namespace

const CountryCode* CountryOfCode(int code) {
  return code >= 0 && code <= 99 ? Index.Row[code] : nullptr;
}

const CountryCode* CountryOfMarking(std::string_view letters) {
  if (letters.empty()) {
    return nullptr;
  }
  for (const CountryCode& country : Countries) {
    if (country.Marking == letters) {
      return &country;
    }
  }
  return nullptr;
}

std::span<const CountryCode> AllCountryCodes() {
  return Countries;
}
