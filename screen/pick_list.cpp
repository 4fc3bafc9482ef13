/*
 * Draws entries as labels, keeps one of them inverse and lets keys move it until Enter returns its
 * number. PickList works on its own copy of the items, numbered from 1, and repeats one round:
 * show the hint, read a key, clear the hint, then return or move the highlight. On return the
 * chosen label is still inverse.
 */
#include "screen/pick_list.h"

#include "fields/key_codes.h"
#include "platform/console.h"
#include "screen/colours.h"
#include "screen/windows.h"

namespace {

enum class PickMove : uint8_t { Choose, Previous, Next, First, Last };

struct PickKey {
  uint8_t Key;
  PickMove Move;
};

constexpr PickKey VerticalKeys[] = {{KeyEnter, PickMove::Choose},
                                    {KeyUp, PickMove::Previous},
                                    {KeyDown, PickMove::Next},
                                    {KeyHome, PickMove::First},
                                    {KeyEnd, PickMove::Last}};
constexpr PickKey HorizontalKeys[] = {{KeyEnter, PickMove::Choose},
                                      {KeyLeft, PickMove::Previous},
                                      {KeyRight, PickMove::Next},
                                      {KeyHome, PickMove::First},
                                      {KeyEnd, PickMove::Last}};
// ReadPickKey gets a bare pointer, so this count must match the length of both tables.
constexpr int PickKeyCount = 5;

constexpr uint8_t HintRow = 25;

// Row 25 exists only in a window as high as the screen; elsewhere the console
// would ignore the move and the clear would wipe the row the cursor is on.
bool HintRowShown(const PickItem& item) {
  return item.Hint.Length > 0 && CurrentWindow.Bottom - CurrentWindow.Top + 1 >= HintRow;
}

void ShowHint(const PickItem& item) {
  if (!HintRowShown(item)) {
    return;
  }
  ConsoleGotoXY(1, HintRow);
  ConsoleClearToEol();
  // 1 + (39 - length / 2) with the half taken exactly, truncated toward zero.
  const auto column = static_cast<uint8_t>(1 + (78 - item.Hint.Length) / 2);
  // A 20-character hint starts at column 1 + 58 / 2 = 30.
  WriteColouredAt(column, HintRow, HintColour, item.Hint);
}

void ClearHint(const PickItem& item) {
  if (!HintRowShown(item)) {
    return;
  }
  ConsoleGotoXY(1, HintRow);
  ConsoleClearToEol();
  // Clearing leaves the cursor on the hint row; it belongs on the entry when it is shown again.
  ConsoleGotoXY(item.X, item.Y);
}

void Highlight(const PickItem& item) {
  WriteInverseAt(item.X, item.Y, item.Label);
  ConsoleGotoXY(item.X, item.Y);
}

// Keys outside the table are read and dropped, so a vertical list ignores left and right.
PickMove ReadPickKey(const PickKey* keys) {
  for (;;) {
    const uint8_t code = ReadKeyCode();
    for (int i = 0; i < PickKeyCount; ++i) {
      if (keys[i].Key == code) {
        return keys[i].Move;
      }
    }
  }
}

// Positions run from 1 to count and wrap: with 5 entries, Previous from 1 gives 5 and Next from 5
// gives 1. A single entry stays where it is.
int MovedTo(PickMove move, int current, int count) {
  switch (move) {
  case PickMove::Previous:
    return current == 1 ? count : current - 1;
  case PickMove::Next:
    return current == count ? 1 : current + 1;
  case PickMove::First:
    return 1;
  case PickMove::Last:
    return count;
  case PickMove::Choose:
    break;
  }
  return current;
}

} // namespace

uint8_t PickList(const PickItem* items, uint8_t count, uint8_t start, bool horizontal) {
  // The caller's array always holds MaxPickItems entries; a count beyond them
  // would read past it.
  if (count < 1) {
    count = 1;
  } else if (count > MaxPickItems) {
    count = MaxPickItems;
  }
  PickItem list[MaxPickItems + 1] = {};
  for (int i = 1; i <= count; ++i) {
    list[i] = items[i - 1];
    list[i].Label = CopyText(list[i].Label, 1, MaxLabelLength);
  }
  const bool cursorWasVisible = CursorVisible;
  const PickKey* keys = horizontal ? HorizontalKeys : VerticalKeys;

  for (int i = 1; i <= count; ++i) {
    WriteAt(list[i].X, list[i].Y, list[i].Label);
  }
  // A start outside 1 to count falls back to the first entry.
  int current = start >= 1 && start <= count ? start : 1;
  Highlight(list[current]);

  for (;;) {
    HideCursor();
    ShowHint(list[current]);
    const PickMove move = ReadPickKey(keys);
    ClearHint(list[current]);
    // Done before the choice is examined, so that the return path also leaves the cursor as the
    // caller had it.
    if (cursorWasVisible) {
      ShowCursor();
    }
    if (move == PickMove::Choose) {
      return static_cast<uint8_t>(current);
    }
    // The old label must be redrawn in normal colours before current changes, or two entries would
    // look chosen.
    WriteAt(list[current].X, list[current].Y, list[current].Label);
    current = MovedTo(move, current, count);
    Highlight(list[current]);
  }
}
