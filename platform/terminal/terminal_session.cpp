// Taking over the terminal and giving it back: locale, curses, the terminal
// modes, and every way out restoring what the user had.

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/platform.h"
#include "platform/terminal/terminal.h"

TerminalState Terminal;

namespace {

SCREEN* Screen = nullptr;

bool Starts(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// NO_COLOR counts only when set to something (no-color.org).
bool ColourRefused() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != 0;
}

// The user's ESCDELAY, as for curses programs, kept within sense.
uint32_t EscapeDelay() {
  const char* value = std::getenv("ESCDELAY");
  if (value == nullptr || value[0] == 0) {
    return DefaultEscapeDelayMs;
  }
  char* end = nullptr;
  const long ms = std::strtol(value, &end, 10);
  if (*end != 0) {
    return DefaultEscapeDelayMs;
  }
  return static_cast<uint32_t>(ms < 5 ? 5 : ms > 1000 ? 1000 : ms);
}

KeyInputEncoding InputEncoding() {
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") == 0) {
    return KeyInputEncoding::Utf8;
  }
  if (std::strcmp(codeset, "ANSI_X3.4-1968") == 0 || std::strcmp(codeset, "ASCII") == 0) {
    return KeyInputEncoding::MetaBit;
  }
  return KeyInputEncoding::Latin1;
}

// On top of cbreak: Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+O reach the program as keys,
// Enter stays CR. Ctrl+C, Ctrl+Z and Ctrl+\ stay signals.
void SetProgramModes() {
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  modes.c_lflag |= ISIG;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
  Terminal.ProgramModes = modes;
}

void LeaveAtExit() {
  TerminalLeave();
}

// A terminal like "dumb" cannot show a full screen at all.
bool CanPlaceCursor() {
  const char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<const char*>(-1);
}

} // namespace

void PlatformStartConsole() {
  ConsoleReset();
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("tarvosen: braucht ein Terminal (Standardein- und -ausgabe)\n", stderr);
    std::exit(1);
  }
  std::setlocale(LC_ALL, "");
  tcgetattr(STDIN_FILENO, &Terminal.SavedModes);
  // Handlers first: curses then leaves these signals alone.
  TerminalInstallSignals();
  Screen = newterm(nullptr, stdout, stdin);
  const char* term = std::getenv("TERM");
  if (Screen == nullptr) {
    std::fprintf(stderr, "tarvosen: unbekannter Terminaltyp '%s'\n", term != nullptr ? term : "");
    // Quick exit: curses keeps what it allocated for the failed start.
    std::_Exit(1);
  }
  Terminal.Active = true;
  std::atexit(LeaveAtExit);
  if (!CanPlaceCursor()) {
    TerminalLeave();
    std::fprintf(stderr, "tarvosen: das Terminal '%s' kann den Cursor nicht setzen\n",
                 term != nullptr ? term : "");
    std::exit(1);
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // The keys are read here, not by curses; a refresh must not wait for them.
  typeahead(-1);
  SetProgramModes();
  def_prog_mode();

  Terminal.Utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  Terminal.Monochrome = ColourRefused() || has_colors() == FALSE;
  if (!Terminal.Monochrome) {
    start_color();
  }
  Terminal.LinuxConsole = Starts(term, "linux");
  TerminalPrepareColours();
  TerminalPrepareGlyphs();

  KeyDecoderSettings settings;
  settings.Encoding = InputEncoding();
  settings.ShiftedFunctionKeysAsF11 = Terminal.LinuxConsole || Starts(term, "rxvt");
  settings.EscapeDelayMs = EscapeDelay();
  TerminalStartInput(settings);
  TerminalResize();
}

uint16_t PlatformEquipmentWord() {
  return Terminal.Monochrome ? EquipmentMonochrome : static_cast<uint16_t>(0x0020);
}

void TerminalLeave() {
  if (!Terminal.Active) {
    return;
  }
  Terminal.Active = false;
  curs_set(1);
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &Terminal.SavedModes);
  std::fflush(stdout);
}

void TerminalReenter() {
  Terminal.Active = true;
  reset_prog_mode();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &Terminal.ProgramModes);
  refresh();
  TerminalResize();
  TerminalRender();
}

void PlatformEndProgram(int exitCode) {
  if (Terminal.Active) {
    // Without an alternate screen the curses screen would stay: clear it, the
    // last screen is printed below as for every terminal.
    erase();
    refresh();
    TerminalLeave();
    TerminalPrintFinalScreen();
  }
  std::fflush(stdout);
  std::exit(exitCode);
}
