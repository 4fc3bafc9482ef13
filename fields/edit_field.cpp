#include "fields/edit_field.h"

#include <array>

#include "fields/field_kinds.h"
#include "fields/key_codes.h"
#include "platform/console.h"
#include "screen/colours.h"
#include "screen/error_box.h"

uint8_t ExitKey = 0;

namespace {

enum class KeyAction : uint8_t {
  Type,
  Finish,
  Home,
  End,
  Left,
  Right,
  Backspace,
  Delete,
  Insert,
  CutToEnd,
  Clear,
  Help
};

// One byte decides what a key does. Typed characters share 157 to 250 with the
// extended keys, so a typed character of such a code acts as that key.
constexpr std::array<KeyAction, 256> MakeKeyActions() {
  std::array<KeyAction, 256> actions{};
  for (int k = KeyCtrlHome; k <= KeyF1; ++k) {
    actions[k] = KeyAction::Finish;
  }
  actions[225] = KeyAction::Type; // ß: no extended key yields 225
  actions[KeyEnter] = KeyAction::Finish;
  actions[KeyHome] = KeyAction::Home;
  actions[KeyEnd] = KeyAction::End;
  actions[KeyLeft] = KeyAction::Left;
  actions[KeyRight] = KeyAction::Right;
  actions[KeyBackspace] = KeyAction::Backspace;
  actions[KeyDel] = KeyAction::Delete;
  actions[KeyIns] = KeyAction::Insert;
  actions[KeyCtrlT] = KeyAction::CutToEnd;
  actions[KeyCtrlY] = KeyAction::Clear;
  actions[KeyAltH] = KeyAction::Help;
  return actions;
}

constexpr std::array<KeyAction, 256> KeyActions = MakeKeyActions();

// Width forced by the kind, 0 where the caller's width stands.
constexpr uint8_t KindWidths[] = {0, 0, 0, 10, 8, 1};
constexpr uint8_t KindCount = sizeof KindWidths;

struct Field {
  Text Contents;
  uint8_t Cursor;
  uint8_t Width;
  uint8_t Column;
  uint8_t Row;
  bool Highlight;
  bool StayOpenWhenFull;
  bool Ended;
};

void DrawField(const Field& f) {
  WriteAt(f.Column, f.Row, f.Contents);
  if (f.Contents.Length < f.Width) {
    FillRow(static_cast<uint8_t>(f.Column + f.Contents.Length), f.Row,
            static_cast<uint8_t>(f.Width - f.Contents.Length), ' ');
  }
}

void DeleteCharacters(Text& t, int position, int count) {
  for (int i = position; i + count < t.Length; ++i) {
    t.Chars[i] = t.Chars[i + count];
  }
  t.Length = static_cast<uint8_t>(t.Length - count);
}

void InsertBlank(Text& t, int position) {
  for (int i = t.Length; i > position; --i) {
    t.Chars[i] = t.Chars[i - 1];
  }
  t.Chars[position] = ' ';
  ++t.Length;
}

void TypeCharacter(Field& f, uint8_t c, uint8_t& exitKey) {
  if (f.Cursor < f.Contents.Length) {
    WriteAt(static_cast<uint8_t>(f.Column + f.Cursor), f.Row, CharText(c));
    f.Contents.Chars[f.Cursor++] = c;
  } else if (f.Contents.Length < f.Width) {
    WriteAt(static_cast<uint8_t>(f.Column + f.Cursor), f.Row, CharText(c));
    f.Contents.Chars[f.Contents.Length++] = c;
    ++f.Cursor;
    if (f.Cursor == f.Width && !f.StayOpenWhenFull) {
      DrawField(f);
      exitKey = KeyEnter;
      f.Ended = true;
    }
  }
}

void ActOnKey(Field& f, uint8_t key, uint8_t& exitKey) {
  switch (KeyActions[key]) {
  case KeyAction::Type:
    TypeCharacter(f, key, exitKey);
    break;
  case KeyAction::Finish:
    exitKey = key;
    f.Ended = true;
    break;
  case KeyAction::Home:
    f.Cursor = 0;
    break;
  case KeyAction::End:
    f.Cursor = f.Contents.Length;
    break;
  case KeyAction::Left:
    if (f.Cursor >= 1) {
      --f.Cursor;
    } else {
      BeepTimes(1);
    }
    break;
  case KeyAction::Right:
    if (f.Cursor < f.Contents.Length) {
      ++f.Cursor;
    } else {
      BeepTimes(1);
    }
    break;
  case KeyAction::Backspace:
    if (f.Cursor >= 1) {
      DeleteCharacters(f.Contents, f.Cursor - 1, 1);
      --f.Cursor;
      DrawField(f);
    }
    break;
  case KeyAction::Delete:
    if (f.Cursor < f.Contents.Length) {
      DeleteCharacters(f.Contents, f.Cursor, 1);
    }
    DrawField(f);
    break;
  case KeyAction::Insert:
    if (f.Contents.Length < f.Width) {
      InsertBlank(f.Contents, f.Cursor);
    }
    DrawField(f);
    break;
  case KeyAction::CutToEnd:
    f.Contents.Length = f.Cursor;
    DrawField(f);
    break;
  case KeyAction::Clear:
    f.Contents.Length = 0;
    f.Cursor = 0;
    DrawField(f);
    break;
  case KeyAction::Help:
    FieldHelp();
    // The help leaves the normal colours behind.
    if (f.Highlight) {
      InverseOn();
    }
    break;
  }
}

void ClearHintLine() {
  ConsoleGotoXY(1, 25);
  ConsoleClearToEol();
}

} // namespace

Text EditField(uint8_t column, uint8_t row, uint8_t width, uint8_t kind, bool cursorAtStart,
               bool highlight, bool stayOpenWhenFull, Text prompt, Text initialText, Text hint,
               uint8_t& exitKey) {
  if (hint.Length > 0) {
    ClearHintLine();
    const int hintColumn = 40 - (hint.Length + 1) / 2;
    WriteColouredAt(static_cast<uint8_t>(hintColumn < 1 ? 1 : hintColumn), 25, HintColour, hint);
  }

  if (kind >= KindCount) {
    kind = static_cast<uint8_t>(FieldKind::Text);
  }
  if (KindWidths[kind] != 0) {
    width = KindWidths[kind];
  }
  // A text holds 79 characters; a wider field could not be filled.
  if (width > MaxTextLength) {
    width = MaxTextLength;
  }

  Field f{};
  f.Width = width;
  f.Column = static_cast<uint8_t>(column + prompt.Length + 1);
  f.Row = row;
  f.Highlight = highlight;
  f.StayOpenWhenFull = stayOpenWhenFull;

  WriteAt(column, row, prompt);
  FillRow(f.Column, row, width, ' ');
  f.Cursor = cursorAtStart ? 0 : initialText.Length;
  f.Contents = initialText;
  if (highlight) {
    InverseOn();
    FillRow(f.Column, row, width, ' ');
  }
  DrawField(f);
  ConsoleGotoXY(static_cast<uint8_t>(f.Column + f.Cursor), row);

  while (!f.Ended) {
    ActOnKey(f, ReadKeyCode(), exitKey);
    ConsoleGotoXY(static_cast<uint8_t>(f.Column + f.Cursor), row);
    if (f.Ended && !ExitCheck(kind, f.Contents)) {
      Beep();
      f.Ended = false;
    }
  }

  if (highlight) {
    InverseOff();
    FillRow(f.Column, row, width, ' ');
    DrawField(f);
  }
  if (hint.Length > 0) {
    ClearHintLine();
  }
  return f.Contents;
}
