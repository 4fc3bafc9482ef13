/*
 * Sets the console's text window and manages numbered windows on top of it. OpenWindow paints a
 * window and records it, LeaveWindow stores its cursor and returns to full screen, and
 * SelectWindow takes it up again from the record. CurrentWindow mirrors the console's window,
 * which holds only while changes go through SetWindow.
 */
#include "screen/windows.h"

#include "platform/console.h"
#include "screen/colours.h"

WindowRect CurrentWindow = {1, 1, ScreenColumns, ScreenRows};
WindowRecord WindowTable[MaxWindows + 1];
bool WindowDefined[MaxWindows + 1];

namespace {

struct FrameCharacters {
  uint8_t TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
};

constexpr FrameCharacters DoubleFrame = {201, 187, 200, 188, 205, 186};
constexpr FrameCharacters SingleFrame = {218, 191, 192, 217, 196, 179};

bool IsWindowNumber(uint8_t number) {
  return number >= 1 && number <= MaxWindows;
}

// A run between two corners; none when the corners touch or cross.
uint8_t EdgeLength(int from, int to) {
  // Without the floor at 0, equal corners would give -1, which the cast turns into a run of 255.
  return static_cast<uint8_t>(to - from - 1 > 0 ? to - from - 1 : 0);
}

void WriteCharAt(uint8_t column, uint8_t row, uint8_t c) {
  ConsoleGotoXY(column, row);
  ConsoleWriteChar(c);
}

// A frame text that does not fit is left out whole, never shortened.
void FrameText(uint8_t left, uint8_t right, uint8_t row, uint8_t colour, const Text& text) {
  if (text.Length == 0 || text.Length > (right - left + 1) - 3) {
    return;
  }
  // For columns 28 to 52 and 12 characters this is 28 + 12 - 6 = 34, so the text ends at column
  // 45.
  const auto column = static_cast<uint8_t>(left + (right - left) / 2 - text.Length / 2);
  WriteColouredAt(column, row, colour, text);
}

// One character stricter than FrameText, so that a title never touches a corner.
Text FittingText(const Text& text, uint8_t left, uint8_t right) {
  // Between columns 1 and 20 up to 16 characters pass.
  return text.Length > right - left - 3 ? Text{} : text;
}

} // namespace

// Only the flags are cleared. Old records stay in WindowTable, but LeaveWindow and SelectWindow
// test the flag before they use one.
void InitWindows() {
  FullScreen();
  for (bool& defined : WindowDefined) {
    defined = false;
  }
}

// A rectangle off the screen or with crossed edges is ignored without notice, and console and
// CurrentWindow both keep the old window. The record is changed together with the console so that
// the two agree.
void SetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  if (left < 1 || right > ScreenColumns || left > right || top < 1 || bottom > ScreenRows ||
      top > bottom) {
    return;
  }
  ConsoleSetWindow(left, top, right, bottom);
  CurrentWindow = {left, top, right, bottom};
}

void FullScreen() {
  SetWindow(1, 1, ScreenColumns, ScreenRows);
}

void GetWindowAndCursor(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom,
                        uint8_t& column, uint8_t& row) {
  left = CurrentWindow.Left;
  top = CurrentWindow.Top;
  right = CurrentWindow.Right;
  bottom = CurrentWindow.Bottom;
  column = ConsoleWhereX();
  row = ConsoleWhereY();
}

void RestoreWindowAndCursor(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                            uint8_t column, uint8_t row) {
  // The window goes first, because the cursor position counts within it.
  SetWindow(left, top, right, bottom);
  ConsoleGotoXY(column, row);
}

void DrawFrame(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t style, bool clear,
               Text title, Text footer) {
  // Any style other than FrameStyleDouble draws the single frame.
  const FrameCharacters& f = style == FrameStyleDouble ? DoubleFrame : SingleFrame;
  if (clear) {
    // This clears the window in force, not the frame's rectangle.
    ConsoleClearWindow();
  }
  WriteCharAt(left, top, f.TopLeft);
  WriteCharAt(left, bottom, f.BottomLeft);
  WriteCharAt(right, top, f.TopRight);
  WriteCharAt(right, bottom, f.BottomRight);
  FillRow(left + 1, top, EdgeLength(left, right), f.Horizontal);
  FillRow(left + 1, bottom, EdgeLength(left, right), f.Horizontal);
  FillColumn(left, top + 1, EdgeLength(top, bottom), f.Vertical);
  FillColumn(right, top + 1, EdgeLength(top, bottom), f.Vertical);
  // The texts go last, since they overwrite part of the edges.
  FrameText(left, right, top, TitleColour, title);
  FrameText(left, right, bottom, FooterColour, footer);
}

// Limits come first, then the comparison: 20 on 9 becomes 15 on 0, and 4 on 4, which would be
// unreadable, also ends as 15 on 0. A monochrome display gets 15 on 0 whatever was asked for.
void CheckColours(uint8_t& textColour, uint8_t& backColour) {
  if (textColour > 15) {
    textColour = 15;
  }
  if (backColour > 7) {
    backColour = 0;
  }
  if (textColour == backColour || !IsColourDisplay()) {
    textColour = 15;
    backColour = 0;
  }
}

void OpenWindow(uint8_t number, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                uint8_t frame, uint8_t textColour, uint8_t backColour, Text title, Text footer) {
  if (!IsWindowNumber(number)) {
    return;
  }
  WindowDefined[number] = true;
  CheckColours(textColour, backColour);
  // The clear below paints with the colours in force, so they are set before it.
  ConsoleTextColour(textColour);
  ConsoleTextBackground(backColour);
  // The whole rectangle, frame cells included, takes the window's colours.
  SetWindow(left, top, right, bottom);
  ConsoleClearWindow();
  // The frame is drawn in screen coordinates, so the narrow window must be lifted first.
  FullScreen();
  if (frame > FrameDouble) {
    frame = FrameNone;
  }
  title = FittingText(title, left, right);
  footer = FittingText(footer, left, right);
  // Opening a number again replaces its record. The cursor starts at 1, 1, the top left cell
  // inside the frame.
  WindowTable[number] = {left,       top, right, bottom, frame, textColour,
                         backColour, 1,   1,     title,  footer};
  switch (frame) {
  case FrameSingle:
    DrawFrame(left, top, right, bottom, FrameStyleSingle, false, title, footer);
    break;
  case FrameDouble:
    DrawFrame(left, top, right, bottom, FrameStyleDouble, false, title, footer);
    break;
  default:
    // Without a frame the texts still stand on the outermost rows.
    WriteCentred(left + 1, right - 1, top, title, false, false);
    WriteCentred(left + 1, right - 1, bottom, footer, false, false);
    break;
  }
  // Output stays inside the border, even with FrameNone: columns 10 to 40 leave 11 to 39 for text.
  SetWindow(left + 1, top + 1, right - 1, bottom - 1);
}

void LeaveWindow(uint8_t number) {
  if (!IsWindowNumber(number) || !WindowDefined[number]) {
    return;
  }
  // The caller must pass the window in force, as it is the console's present cursor that is
  // stored. It is read before FullScreen changes the window it counts in.
  WindowTable[number].CursorX = ConsoleWhereX();
  WindowTable[number].CursorY = ConsoleWhereY();
  FullScreen();
}

void SelectWindow(uint8_t number, bool clear) {
  if (!IsWindowNumber(number) || !WindowDefined[number]) {
    return;
  }
  const WindowRecord& w = WindowTable[number];
  SetWindow(w.Left + 1, w.Top + 1, w.Right - 1, w.Bottom - 1);
  ConsoleTextColour(w.TextColour);
  ConsoleTextBackground(w.BackColour);
  if (clear) {
    ConsoleClearWindow();
  }
  // Comes last, after the window and the clear. Even a cleared window gets its stored cursor back,
  // not the top left corner.
  ConsoleGotoXY(w.CursorX, w.CursorY);
}
