#pragma once
// What the files of the terminal backend share. Only this backend sees curses.

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <termios.h>

#include <cstdint>

#include "platform/key_decoder.h"

struct TerminalState {
  bool Active = false; // the curses screen is up and the modes are the program's
  bool Monochrome = false;
  bool Utf8 = false;         // the locale's character set is UTF-8
  bool LinuxConsole = false; // TERM=linux: the bell's pitch can be set
  int Rows = 0;
  int Columns = 0;
  termios SavedModes{}; // as the terminal was handed over
  termios ProgramModes{};
};

extern TerminalState Terminal;

// Session: leaving gives the terminal back as it was (safe to call twice).
void TerminalLeave();
// After a stop: the program's modes again and a full repaint.
void TerminalReenter();
// Restores the terminal, then dies of the signal as if no handler had been there.
[[noreturn]] void TerminalDieOfSignal(int signal);

// Signals: the handlers only note the signal and wake the wait.
void TerminalInstallSignals();
int TerminalSignalFd();
void TerminalHandleSignals();

// Input: waits up to timeoutMs (-1: without end) for a key byte or a signal and
// acts on signals; true when the terminal has bytes to read.
bool TerminalWait(int timeoutMs, bool wantKeys);
void TerminalStartInput(const KeyDecoderSettings& settings);
uint32_t TerminalNowMs();

// Screen.
void TerminalRender();
void TerminalInvalidate();
void TerminalResize();
bool TerminalLargeEnough();

// Cells: glyphs and colour pairs, set up once curses runs.
void TerminalPrepareGlyphs();
void TerminalPrepareColours();
void TerminalDrawCell(int row, int column, uint8_t character, uint8_t attribute);
// The curses attributes and colour pair of a PC attribute byte.
void TerminalCellStyle(uint8_t attribute, attr_t& attrs, short& pair);
// The glyph as text for plain output outside curses (never a line-drawing
// character the locale cannot show).
char32_t TerminalTextGlyph(uint8_t character);
// The curses colour (0-15) of a PC colour.
short TerminalCursesColour(uint8_t pcColour);
bool TerminalBrightColours();

// After curses has ended: the last screen printed into the normal screen.
void TerminalPrintFinalScreen();
