#pragma once
// The screens the headless replay prints, read back cell by cell, and the
// cells that differ between two of them: what a terminal must be sent at
// least to show the second screen after the first.

#include <string>
#include <vector>

constexpr int ReplayColumns = 80;
constexpr int ReplayRows = 25;

struct ReplayScreen {
  bool Ok = false;                     // 25 rows of 80 glyphs and a waiting status
  std::vector<std::string> Glyphs;     // one UTF-8 sequence per cell, row by row
  std::vector<int> Attributes;         // PC attribute byte per cell
  std::string Status;                  // the "-- waiting ..." line
  int CursorRow = 0, CursorColumn = 0; // from 0
  bool CursorVisible = true;
  int Beeps = 0; // tones so far
};

// Parses the output of `tarvosen-replay --attrs KEYS`.
ReplayScreen ParseReplayOutput(const std::string& output);

struct CellChange {
  int Cells = 0; // cells whose look differs
  int Bytes = 0; // UTF-8 bytes of the new glyphs in those cells
};

// A cell has changed when its glyph, its background or its blinking differs,
// or its text colour differs under a glyph that is not blank (a blank shows
// no text colour).
CellChange ChangedCells(const ReplayScreen& before, const ReplayScreen& after);
