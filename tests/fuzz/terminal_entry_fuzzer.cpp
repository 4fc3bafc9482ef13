// Terminfo entries come from files that $TERMINFO and $HOME let anyone choose:
// any bytes at all must be read as an entry or refused, within bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/terminal_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TerminalEntry entry;
  if (!ParseTerminalEntry(data, size, entry)) {
    return 0;
  }
  // every string kept ends inside the entry's own room
  for (int i = 0; i < static_cast<int>(EntryString::Count); ++i) {
    const char* text = EntryText(entry, static_cast<EntryString>(i));
    if (text != nullptr &&
        (text < entry.Text || text >= entry.Text + EntryStringsMax ||
         strnlen(text, static_cast<size_t>(entry.Text + EntryStringsMax - text)) ==
             static_cast<size_t>(entry.Text + EntryStringsMax - text))) {
      std::abort();
    }
  }
  return 0;
}
