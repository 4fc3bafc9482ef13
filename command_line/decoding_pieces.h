#pragma once
// The texts a list writes for every 12-digit number, made once per type code
// and per country in the output's characters, so that a line of a long list
// copies them in a few moves instead of writing them piece by piece.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "command_line/report_writer.h"

#include "numbering/evn.h"
#include "numbering/vehicle_number.h"

// Large enough for the register's texts; a longer one is written the slow way.
constexpr size_t PieceSize = 96;

struct Piece {
  char Bytes[PieceSize];
  uint8_t Length; // 0: too long for a piece
};

inline void OutPiece(const Piece& piece) {
  OutRoom(PieceSize);
  // The whole piece, whatever its length: a copy of fixed size is a few moves.
  std::memcpy(ReportBuffer.Bytes + ReportBuffer.Used, piece.Bytes, PieceSize);
  ReportBuffer.Used += piece.Length;
}

// "Elektrolokomotive" and ", Deutschland (DE, D)", in UTF-8 or
// in the ASCII stand-ins as the output is.
const Piece& TypePiece(int type);
const Piece& CountryPiece(int country);
// "  Triebfahrzeug   ": a 12-digit number's kind between the number and the
// verdict, padded to the widest, "Sonderfahrzeug".
const Piece& KindPiece(EvnKind kind);
// "  LOK      ": a shorter number's kind, padded to the column of the widest
// word, "G-Wagen"; empty where the word is wider or not ASCII.
constexpr int ShortKindColumns = 7;
const Piece& ShortKindPiece(VehicleKind kind);
// ", Gattung E (offener Wagen in Regelbauart)": what a wagon's fifth digit says,
// and what a coach's digits 5-6 say.
const Piece& FreightPiece(int fifthDigit);
const Piece& CoachPiece(int fifthAndSixth);
// The warning lines of an unused type code and an unassigned country code.
const Piece& TypeWarningPiece(int type);
const Piece& CountryWarningPiece(int country);
