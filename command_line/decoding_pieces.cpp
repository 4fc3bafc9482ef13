#include "command_line/decoding_pieces.h"

#include <cstring>

#include "command_line/decoding_text.h"
#include "command_line/report_writer.h"

namespace {

struct PieceTable {
  bool Ready = false;
  Piece Type[100];
  Piece Country[100];
  Piece TypeWarning[100];
  Piece CountryWarning[100];
  Piece Kind[5];
  Piece ShortKind[3];
  Piece Freight[10];
  Piece Coach[100];
};

constexpr int KindColumns = 14;

// A word in ASCII, which every form of output writes as it is, so that bytes are columns.
bool FitsShortKind(std::string_view word) {
  if (word.empty() || word.size() > ShortKindColumns) {
    return false;
  }
  for (const char c : word) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}
// One table for each form of output, UTF-8 and ASCII, each made when first used.
PieceTable Tables[3];

// The text written by write, taken back from the output buffer into a piece.
template <typename Write> void Make(Piece& piece, Write write) {
  const size_t mark = OutMark();
  write();
  const std::string_view made = OutSince(mark);
  piece.Length = made.size() < PieceSize ? static_cast<uint8_t>(made.size()) : 0;
  std::memcpy(piece.Bytes, made.data(), piece.Length);
  OutTakeBack(mark);
}

void MakeAll(PieceTable& pieces) {
  for (int code = 0; code < 100; ++code) {
    Make(pieces.Type[code], [code] { OutTypeText(code); });
    Make(pieces.Country[code], [code] { OutCountryText(code); });
    Make(pieces.TypeWarning[code], [code] { OutWarningLine(UnusedTypeCode, code); });
    Make(pieces.CountryWarning[code], [code] { OutWarningLine(UnassignedCountry, code); });
  }
  for (int kind = 0; kind < 5; ++kind) {
    Make(pieces.Kind[kind], [kind] {
      const auto which = static_cast<EvnKind>(kind);
      Out("  ");
      Out(EvnKindWord(which));
      for (int c = EvnKindWordColumns(which); c < KindColumns + 2; ++c) {
        OutChar(' ');
      }
    });
  }
  for (int kind = 0; kind < 3; ++kind) {
    const std::string_view word = RuleOf(static_cast<VehicleKind>(kind)).Word;
    if (!FitsShortKind(word)) {
      continue;
    }
    Make(pieces.ShortKind[kind], [word] {
      Out("  ");
      Out(word);
      for (auto c = static_cast<int>(word.size()); c < ShortKindColumns + 2; ++c) {
        OutChar(' ');
      }
    });
  }
  for (int digit = 0; digit < 10; ++digit) {
    SeriesReading reading;
    reading.Kind = SeriesKind::Freight;
    reading.Letters = FreightCategoryOf(digit).Letters;
    reading.Meaning = FreightCategoryOf(digit).Meaning;
    Make(pieces.Freight[digit], [&reading] { OutSeriesText(reading); });
  }
  for (int pair = 0; pair < 100; ++pair) {
    SeriesReading reading;
    ReadSeries(50, pair * 100, reading);
    Make(pieces.Coach[pair], [&reading] { OutSeriesText(reading); });
  }
  pieces.Ready = true;
}

const PieceTable& Table() {
  PieceTable& table = Tables[OutputForm()];
  if (!table.Ready) {
    MakeAll(table);
  }
  return table;
}

} // namespace

const Piece& TypePiece(int type) {
  return Table().Type[type];
}

const Piece& CountryPiece(int country) {
  return Table().Country[country];
}

const Piece& TypeWarningPiece(int type) {
  return Table().TypeWarning[type];
}

const Piece& CountryWarningPiece(int country) {
  return Table().CountryWarning[country];
}

const Piece& FreightPiece(int fifthDigit) {
  return Table().Freight[fifthDigit];
}

const Piece& CoachPiece(int fifthAndSixth) {
  return Table().Coach[fifthAndSixth];
}

const Piece& KindPiece(EvnKind kind) {
  return Table().Kind[static_cast<int>(kind)];
}

const Piece& ShortKindPiece(VehicleKind kind) {
  return Table().ShortKind[static_cast<int>(kind)];
}
