#include "bench/screen_diff.h"

#include <cstdio>
#include <sstream>

namespace {

int Utf8Length(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    return 2;
  }
  return (lead & 0xF0) == 0xE0 ? 3 : 4;
}

bool SplitGlyphs(const std::string& row, std::vector<std::string>& glyphs) {
  size_t i = 0;
  int count = 0;
  while (i < row.size()) {
    const size_t n = static_cast<size_t>(Utf8Length(static_cast<unsigned char>(row[i])));
    if (i + n > row.size()) {
      return false;
    }
    glyphs.push_back(row.substr(i, n));
    i += n;
    ++count;
  }
  return count == ReplayColumns;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

bool SplitAttributes(const std::string& row, std::vector<int>& attributes) {
  if (row.size() != 2 * ReplayColumns) {
    return false;
  }
  for (size_t i = 0; i < row.size(); i += 2) {
    const int hi = HexDigit(row[i]);
    const int lo = HexDigit(row[i + 1]);
    if (hi < 0 || lo < 0) {
      return false;
    }
    attributes.push_back(hi * 16 + lo);
  }
  return true;
}

} // namespace

ReplayScreen ParseReplayOutput(const std::string& output) {
  ReplayScreen screen;
  std::istringstream in(output);
  std::string line;
  for (int r = 0; r < ReplayRows; ++r) {
    if (!std::getline(in, line) || !SplitGlyphs(line, screen.Glyphs)) {
      return screen;
    }
  }
  if (!std::getline(in, screen.Status) || screen.Status.rfind("-- waiting", 0) != 0) {
    return screen;
  }
  int column = 0, row = 0, visible = 1, beeps = 0;
  if (std::sscanf(screen.Status.c_str(), "-- waiting cursor=%d,%d visible=%d beeps=%d", &column,
                  &row, &visible, &beeps) != 4) {
    return screen;
  }
  screen.CursorColumn = column - 1;
  screen.CursorRow = row - 1;
  screen.CursorVisible = visible != 0;
  screen.Beeps = beeps;
  for (int r = 0; r < ReplayRows; ++r) {
    if (!std::getline(in, line) || !SplitAttributes(line, screen.Attributes)) {
      return screen;
    }
  }
  screen.Ok = true;
  return screen;
}

CellChange ChangedCells(const ReplayScreen& before, const ReplayScreen& after) {
  CellChange change;
  for (size_t i = 0; i < after.Glyphs.size() && i < before.Glyphs.size(); ++i) {
    const int a = before.Attributes[i];
    const int b = after.Attributes[i];
    const bool blank = after.Glyphs[i] == " " && before.Glyphs[i] == " ";
    const bool looks = (a & 0xF0) != (b & 0xF0) || (!blank && (a & 0x0F) != (b & 0x0F));
    if (before.Glyphs[i] != after.Glyphs[i] || looks) {
      ++change.Cells;
      change.Bytes += static_cast<int>(after.Glyphs[i].size());
    }
  }
  return change;
}
