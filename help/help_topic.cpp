#include "help/help.h"
#include "help/help_reader.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/windows.h"

namespace {

constexpr uint8_t HelpTextColour = 15;
constexpr uint8_t HelpBackColour = 1;

// One topic while it is read and shown.
struct HelpTopicBlock {
  uint8_t Left, Top, Right, Bottom;
  Text Title, Footer;
  Text Lines[MaxHelpLines];
  int LineCount;
};

int ReadFileByte(void* file) {
  return TextFileReadByte(*static_cast<TextFile*>(file));
}

// "#" and the name, the whole line; a name of 79 characters therefore never
// matches, since no line is read beyond its 79th character.
bool IsTopicLine(const Text& line, const Text& topic) {
  if (line.Length != topic.Length + 1 || line.Chars[0] != '#') {
    return false;
  }
  for (int i = 0; i < topic.Length; ++i) {
    if (line.Chars[i + 1] != topic.Chars[i]) {
      return false;
    }
  }
  return true;
}

// Stops at the first corner that is no whole number, right behind it.
bool ReadCorners(HelpReader& reader, HelpTopicBlock& block) {
  uint8_t* const corners[] = {&block.Left, &block.Top, &block.Right, &block.Bottom};
  for (uint8_t* corner : corners) {
    if (!ReadHelpNumber(reader, *corner)) {
      return false;
    }
  }
  SkipHelpLine(reader);
  return true;
}

// The stored-line count runs over the whole search: once a block has filled
// all its lines without "#end", no later block of the name can be shown.
bool FindTopic(HelpReader& reader, const Text& topic, HelpTopicBlock& block) {
  bool found = false;
  block.LineCount = 0;
  while (!HelpReaderAtEnd(reader) && !found) {
    if (!IsTopicLine(ReadHelpLine(reader), topic)) {
      continue;
    }
    if (!ReadCorners(reader, block)) {
      HelpMessage(2);
      continue;
    }
    block.Title = ReadHelpLine(reader);
    block.Footer = ReadHelpLine(reader);
    while (!HelpReaderAtEnd(reader) && block.LineCount < MaxHelpLines && !found) {
      const Text line = ReadHelpLine(reader);
      if (line == Cp("#end")) {
        found = true;
      } else {
        block.Lines[block.LineCount++] = line;
      }
    }
  }
  return found;
}

} // namespace

bool ShowHelpTopic(Text topic) {
  // Opened afresh for every request, so that nothing of one search carries over
  // and a file gone since start-up, or no longer a plain file of a help file's
  // size, is noticed as at start-up.
  TextFile file;
  if (!HelpFileAssigned || !TextFileOpen(file, HelpFileName, MaxHelpFileBytes)) {
    HelpMessage(1);
    return false;
  }
  HelpReader reader;
  StartHelpReader(reader, {ReadFileByte, &file});
  HelpTopicBlock block;
  const bool found = FindTopic(reader, topic, block);
  TextFileClose(file);
  if (!found) {
    HelpMessage(3);
    return false;
  }
  // The corners go on unchecked; lines longer or more than the window holds
  // wrap and scroll as console output does.
  OpenWindow(HelpWindowNumber, block.Left, block.Top, block.Right, block.Bottom, FrameDouble,
             HelpTextColour, HelpBackColour, block.Title, block.Footer);
  for (int n = 1; n <= block.LineCount; ++n) {
    WriteAt(1, static_cast<uint8_t>(n), block.Lines[n - 1]);
  }
  return true;
}
