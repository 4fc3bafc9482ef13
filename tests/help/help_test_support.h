#pragma once
// Shared by the help tests: help files written into the test's temp folder, a
// help request run on the headless console with the messages it showed, and
// the checks of the help window and of the view given back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "help/help.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "screen/colours.h"
#include "screen/error_code.h"
#include "screen/save_stack.h"
#include "screen/windows.h"
#include "support/fresh_machine.h"

inline std::string WriteHelpFile(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// Lines joined with CR LF, each one ended.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) {
    s += line + "\r\n";
  }
  return s;
}

inline std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) {
    lines.push_back("Zeile " + std::to_string(n));
  }
  return lines;
}

// A topic block titled "Titel" with the footer "Fuss".
inline std::string Block(const std::string& name, const std::string& corners,
                         const std::vector<std::string>& lines, bool withEnd = true) {
  std::vector<std::string> all = {"#" + name, corners, "Titel", "Fuss"};
  all.insert(all.end(), lines.begin(), lines.end());
  if (withEnd) {
    all.push_back("#end");
  }
  return CrLf(all);
}

inline const char* const HelpMessageTexts[] = {
    "Hilfesystem nicht initialisiert!", "Falsche Fensterparameter!", "Hilfetext nicht gefunden!"};

// For every key read: the help message the error box shows on row 24, 0 for none.
inline std::vector<int> SeenMessages;
inline int WaitsWithoutKey = 0;

inline void NoteMessage() {
  const std::string row = HeadlessRowText(24);
  int kind = 0;
  for (int k = 1; k <= 3; ++k) {
    if (row.find(HelpMessageTexts[k - 1]) != std::string::npos) {
      kind = k;
    }
  }
  SeenMessages.push_back(kind);
}

// A box beyond the expected ones must not abort the run: it is counted and
// closed with the ESC the headless console then gives.
inline void CountWaitWithoutKey() {
  ++WaitsWithoutKey;
}

// A fresh machine with a screen full of letters in many colours, a small
// window and colours that are not the scheme's, so that a restore shows.
inline void PrepareScreen() {
  StartFreshMachine();
  for (int i = 0; i < ScreenBytes; i += 2) {
    Console.Memory[i] = static_cast<uint8_t>('a' + (i / 2) % 26);
    Console.Memory[i + 1] = static_cast<uint8_t>((i / 2) % 251);
  }
  SetWindow(3, 4, 70, 20);
  ConsoleGotoXY(5, 6);
  ConsoleTextColour(14);
  ConsoleTextBackground(2);
}

struct View {
  std::string Screen, Attributes;
  WindowRect Window;
  uint8_t Column, Row;
  bool CursorShown;
};

inline View TakeView() {
  return {HeadlessScreenText(), HeadlessAttributeText(), CurrentWindow,
          ConsoleWhereX(),      ConsoleWhereY(),         HeadlessCursorVisible()};
}

inline std::string Padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

inline int OpenFileCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

// HelpOpen, ShowHelpTopic, then (only when shown) whileShown, and HelpClose,
// with one ESC queued per expected message box. Checks that the screen,
// window and cursor come back, the scheme's colours are in force and the help
// file is not left open.
inline bool RunHelpRequest(const Text& topic, size_t messageBoxes,
                           const std::function<void()>& whileShown) {
  SeenMessages.clear();
  WaitsWithoutKey = 0;
  HeadlessSetKeys(std::string(messageBoxes, '\x1b'));
  HeadlessOnKeyRead = NoteMessage;
  void (*const onIdle)() = HeadlessOnIdle;
  HeadlessOnIdle = CountWaitWithoutKey;
  const View before = TakeView();
  const int openFiles = OpenFileCount();
  HelpOpen();
  const bool shown = ShowHelpTopic(topic);
  if (shown) {
    whileShown();
  }
  HelpClose();
  const View after = TakeView();
  HeadlessOnKeyRead = nullptr;
  HeadlessOnIdle = onIdle;
  EXPECT_EQ(after.Screen, before.Screen);
  EXPECT_EQ(after.Attributes, before.Attributes);
  EXPECT_EQ(after.Window.Left, before.Window.Left);
  EXPECT_EQ(after.Window.Top, before.Window.Top);
  EXPECT_EQ(after.Window.Right, before.Window.Right);
  EXPECT_EQ(after.Window.Bottom, before.Window.Bottom);
  EXPECT_EQ(after.Column, before.Column);
  EXPECT_EQ(after.Row, before.Row);
  EXPECT_EQ(after.CursorShown, before.CursorShown);
  EXPECT_EQ(Console.Attribute, 0x0F);
  EXPECT_EQ(ScreenDepth, 0);
  EXPECT_EQ(OpenFileCount(), openFiles);
  EXPECT_EQ(WaitsWithoutKey, 0);
  EXPECT_EQ(HeadlessKeysLeft(), 0u);
  return shown;
}

// The double frame in white on blue over the whole rectangle, title and footer
// in its edges, the inner area current and showing exactly the lines given.
inline void ExpectHelpWindow(const WindowRect& w, const std::string& title,
                             const std::string& footer, const std::vector<std::string>& rows) {
  EXPECT_EQ(CellChar(w.Left, w.Top), 0xC9);
  EXPECT_EQ(CellChar(w.Right, w.Top), 0xBB);
  EXPECT_EQ(CellChar(w.Left, w.Bottom), 0xC8);
  EXPECT_EQ(CellChar(w.Right, w.Bottom), 0xBC);
  EXPECT_EQ(CellChar(w.Left + 1, w.Top), 0xCD);
  EXPECT_EQ(CellChar(w.Left, w.Top + 1), 0xBA);
  EXPECT_EQ(CellChar(w.Right, w.Bottom - 1), 0xBA);
  for (int row = w.Top; row <= w.Bottom; ++row) {
    for (int column = w.Left; column <= w.Right; ++column) {
      ASSERT_EQ(CellAttribute(column, row), 0x1F) << "column " << column << " row " << row;
    }
  }
  const int width = w.Right - w.Left + 1;
  EXPECT_NE(CellBytes(w.Left, w.Top, width).find(title), std::string::npos);
  EXPECT_NE(CellBytes(w.Left, w.Bottom, width).find(footer), std::string::npos);
  EXPECT_EQ(CurrentWindow.Left, w.Left + 1);
  EXPECT_EQ(CurrentWindow.Top, w.Top + 1);
  EXPECT_EQ(CurrentWindow.Right, w.Right - 1);
  EXPECT_EQ(CurrentWindow.Bottom, w.Bottom - 1);
  const int innerWidth = width - 2;
  for (int n = 1; n <= w.Bottom - w.Top - 1; ++n) {
    const std::string expected = n <= static_cast<int>(rows.size()) ? rows[n - 1] : "";
    EXPECT_EQ(CellBytes(w.Left + 1, w.Top + n, innerWidth),
              Padded(expected, static_cast<size_t>(innerWidth)))
        << "inner row " << n;
  }
}
