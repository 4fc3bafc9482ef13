#pragma once
// The help file read as a PC text file is read: lines end at CR, byte 26 ends
// the file, whole numbers stand between blanks and line ends. The reader takes
// its bytes from any source, so that it can be tried without a file.

#include <cstdint>

#include "platform/text.h"

constexpr int LineEnd = 0x0D;
constexpr int LineFeed = 0x0A;
constexpr int EndOfFileMark = 0x1A;

// A real help file holds a few kilobytes in lines of at most 79 shown
// characters. Far above that, a reader stops as at the end of the file: after
// MaxHelpFileBytes in all (a larger file is not even opened), or after
// MaxHelpLineBytes without a line end. So a source without end, or without
// line ends, answers at once; a file whose lines end with LF alone, one line
// to the reader, is not found either way.
constexpr int32_t MaxHelpFileBytes = 1 << 20;  // 1 MiB, some 350 times the shipped file
constexpr int32_t MaxHelpLineBytes = 16 << 10; // 16 KiB, 200 times the longest real line

struct ByteSource {
  // The next byte, or -1 when there is none.
  int (*ReadByte)(void* context);
  void* Context;
};

struct HelpReader {
  ByteSource Source;
  // The byte not yet taken; -1 once the source has ended or a bound is reached.
  int Ahead;
  // Bytes taken from the source in all, and since the last line end.
  int32_t Taken;
  int32_t TakenInLine;
};

void StartHelpReader(HelpReader& reader, ByteSource source);
// True at the end of the data and in front of byte 26.
bool HelpReaderAtEnd(const HelpReader& reader);
// The line up to its CR, cut to 79 characters; the reader stands behind the line end.
Text ReadHelpLine(HelpReader& reader);
// Skips to behind the next line end.
void SkipHelpLine(HelpReader& reader);
// The next whole number modulo 256. False when the next word is none; the
// reader then stands behind that word. At the end of the data the value is 0.
bool ReadHelpNumber(HelpReader& reader, uint8_t& value);
