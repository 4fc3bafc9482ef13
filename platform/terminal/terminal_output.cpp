// The terminal's output from its terminfo entry alone: the strings are read
// once, the frame builder turns the console model into bytes, and each frame
// leaves in one write. Curses' own screen update is not used: it sets the
// colours before every cell it touches and resets them after every refresh.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>

#include "platform/console.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_frame.h"
#include "platform/terminal/terminal_parameters.h"

// After curses.h: term.h's capability macros (lines, columns, bell ...) are not
// used here, only setupterm.
#include <term.h>

namespace {

FrameTerminal Strings;
FrameState State;
FrameBuffer Out;
FrameCap Bell;

const char* Cap(const char* name) {
  const char* cap = tigetstr(name);
  return cap != nullptr && cap != reinterpret_cast<const char*>(-1) ? cap : nullptr;
}

void Load(FrameCap& cap, const char* name) {
  FrameSetCap(cap, Cap(name));
}

// A parameterised string expanded with one number, for the strings that are
// fixed once the entry is read (colours, the insert).
void LoadExpanded(FrameCap& cap, const char* text, int parameter) {
  char bytes[FrameCapMax + 1];
  const int n = text != nullptr ? ExpandParameters(text, &parameter, 1, bytes, FrameCapMax) : -1;
  bytes[n > 0 ? n : 0] = 0;
  FrameSetCap(cap, bytes);
}

void LoadTemplate(FrameTemplate& cap, const char* name) {
  FrameSetTemplate(cap, Cap(name));
}

// The terminal's own descriptor, opened anew so that it can be non-blocking
// without changing the one the shell shares with the program: a write then
// never sleeps where no signal can end it. Without it, stdout as it is.
int OpenOwnOutput() {
  const char* name = ttyname(STDOUT_FILENO);
  const int fd = name != nullptr ? open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
  return fd >= 0 ? fd : STDOUT_FILENO;
}

// A terminal that cannot take more is waited for as long as it takes; a signal
// that ends the program ends it in the wait too. One that has gone takes
// nothing more.
void WriteBytes(const char* data, size_t left) {
  while (left > 0) {
    const ssize_t n = write(Terminal.OutputFd, data, left);
    if (n > 0) {
      data += n;
      left -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    pollfd ready{Terminal.OutputFd, POLLOUT, 0};
    if (n < 0 && errno == EAGAIN && (poll(&ready, 1, -1) > 0 || errno == EINTR)) {
      continue;
    }
    return;
  }
}

void WriteOut(FrameBuffer& buffer) {
  WriteBytes(buffer.Bytes, buffer.Length);
}

void LoadColours() {
  // setaf counts in ANSI order; the old setf in the PC's, which differs from
  // ANSI by the same exchange of red and blue that TerminalCursesColour makes.
  const char* ansiForeground = Cap("setaf");
  const char* ansiBackground = Cap("setab");
  const bool ansi = ansiForeground != nullptr && ansiBackground != nullptr;
  const char* foreground = ansi ? ansiForeground : Cap("setf");
  const char* background = ansi ? ansiBackground : Cap("setb");
  const int colours = tigetnum("colors");
  for (int c = 0; c < 16 && c < colours && foreground != nullptr; ++c) {
    const int number = ansi ? c : TerminalCursesColour(static_cast<uint8_t>(c));
    LoadExpanded(Strings.Foreground[c], foreground, number);
    if (c < 8 && background != nullptr) {
      LoadExpanded(Strings.Background[c], background, number);
    }
  }
  Load(Strings.DefaultColours, "op");
}

void LoadStyles() {
  const bool bright = TerminalBrightColours();
  for (int a = 0; a < 256; ++a) {
    const auto attribute = static_cast<uint8_t>(a);
    const attr_t attrs = TerminalCellAttributes(attribute);
    FrameStyle& style = Strings.Styles[a];
    style = FrameStyle{};
    style.Bold = (attrs & A_BOLD) != 0;
    style.Blink = (attrs & A_BLINK) != 0;
    style.Reverse = (attrs & A_REVERSE) != 0;
    if (!Terminal.Monochrome) {
      style.Foreground = static_cast<int8_t>(TerminalCursesColour(bright ? a & 15 : a & 7));
      style.Background = static_cast<int8_t>(TerminalCursesColour((a >> 4) & 7));
    }
  }
}

// The character in the locale's encoding: UTF-8 written directly, for the
// C library's conversion costs more than the rest of the start; 0 where it
// cannot be written.
size_t Encode(char32_t c, char* out) {
  if (Terminal.Utf8) {
    if (c < 0x80) {
      out[0] = static_cast<char>(c);
      return 1;
    }
    if (c < 0x800) {
      out[0] = static_cast<char>(0xC0 | (c >> 6));
      out[1] = static_cast<char>(0x80 | (c & 0x3F));
      return 2;
    }
    if (c < 0x10000) {
      out[0] = static_cast<char>(0xE0 | (c >> 12));
      out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (c & 0x3F));
      return 3;
    }
    return 0;
  }
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(c), &state);
  if (n == static_cast<size_t>(-1) || n > sizeof(FrameGlyph{}.Bytes)) {
    return 0;
  }
  std::memcpy(out, bytes, n);
  return n;
}

// acsc pairs each line-drawing key with the character that draws it here; a
// key the terminal lacks takes the glyph's ASCII stand-in.
void LoadGlyphs() {
  char drawnBy[128] = {};
  const char* acsc = Cap("acsc");
  const bool acs = acsc != nullptr && Strings.EnterAcs.Length > 0 && Strings.ExitAcs.Length > 0;
  for (size_t i = 0; acs && acsc[i] != 0 && acsc[i + 1] != 0; i += 2) {
    drawnBy[acsc[i] & 127] = acsc[i + 1];
  }
  for (int b = 0; b < 256; ++b) {
    const auto character = static_cast<uint8_t>(b);
    FrameGlyph& glyph = Strings.Glyphs[b];
    glyph = FrameGlyph{};
    const char key = TerminalAcsKey(character);
    if (key != 0 && drawnBy[key & 127] != 0) {
      glyph.Acs = true;
      glyph.Bytes[0] = drawnBy[key & 127];
      glyph.Length = 1;
      continue;
    }
    const size_t n = Encode(TerminalTextGlyph(character), glyph.Bytes);
    if (n == 0 || n > sizeof glyph.Bytes) {
      glyph.Bytes[0] = '?';
      glyph.Length = 1;
      continue;
    }
    glyph.Length = static_cast<uint8_t>(n);
  }
}

// Moves that the line discipline would rewrite are left out: a newline is one
// only where the program's modes send it as it is, a carriage return where
// they neither turn it into a newline nor drop it at what they take for the
// row's start.
void LoadMoves() {
  LoadTemplate(Strings.Address, "cup");
  LoadTemplate(Strings.ColumnAddress, "hpa");
  LoadTemplate(Strings.RowAddress, "vpa");
  LoadTemplate(Strings.Left, "cub");
  LoadTemplate(Strings.Right, "cuf");
  LoadTemplate(Strings.Up, "cuu");
  LoadTemplate(Strings.Down, "cud");
  Load(Strings.Left1, "cub1");
  Load(Strings.Right1, "cuf1");
  Load(Strings.Up1, "cuu1");
  Load(Strings.Home, "home");
  const tcflag_t output = Terminal.ProgramModes.c_oflag;
  const bool processed = (output & OPOST) != 0;
  const char* down = Cap("cud1");
  const bool lineFeed = down != nullptr && std::strchr(down, '\n') != nullptr;
  FrameSetCap(Strings.Down1, lineFeed && processed && (output & ONLCR) != 0 ? nullptr : down);
  const bool crRewritten = processed && (output & (OCRNL | ONOCR)) != 0;
  FrameSetCap(Strings.Return, crRewritten ? nullptr : Cap("cr"));
}

} // namespace

bool TerminalSetUpOutput() {
  int error = 0;
  return setupterm(nullptr, STDOUT_FILENO, &error) == OK;
}

bool TerminalCanPlaceCursor() {
  return Cap("cup") != nullptr;
}

void TerminalPrepareOutput() {
  Terminal.OutputFd = OpenOwnOutput();
  Out.Spill = WriteOut;
  Load(Strings.Normal, "sgr0");
  Load(Strings.Bold, "bold");
  Load(Strings.Blink, "blink");
  Load(Strings.Reverse, "rev");
  Load(Strings.EnterAcs, "smacs");
  Load(Strings.ExitAcs, "rmacs");
  Load(Strings.EnableAcs, "enacs");
  Load(Strings.HideCursor, "civis");
  Load(Strings.ShowCursor, "cnorm");
  Load(Strings.Clear, "clear");
  Load(Strings.EnterScreen, "smcup");
  Load(Strings.ExitScreen, "rmcup");
  Load(Strings.MarginsOff, "rmam");
  Load(Strings.MarginsOn, "smam");
  if (Cap("ich1") != nullptr) {
    Load(Strings.InsertCell, "ich1");
  } else {
    LoadExpanded(Strings.InsertCell, Cap("ich"), 1);
  }
  Load(Bell, Cap("bel") != nullptr ? "bel" : "flash");
  Strings.AutoMargins = tigetflag("am") > 0;
  Strings.WrapDeferred = tigetflag("xenl") > 0;
  Strings.MoveInStandout = tigetflag("msgr") > 0;
  LoadMoves();
  LoadTemplate(Strings.Repeat, "rep");
  // Erased cells take the background in force only where the terminal says so
  // (bce); without colours the default background is the right one anyway.
  Strings.ClearsInColour = tigetflag("bce") > 0 || Terminal.Monochrome;
  if (Strings.ClearsInColour) {
    LoadTemplate(Strings.EraseCells, "ech");
    Load(Strings.EraseLine, "el");
  }
  if (!Terminal.Monochrome) {
    LoadColours();
  }
  LoadStyles();
  LoadGlyphs();
}

int TerminalDefaultRows() {
  return tigetnum("lines");
}

int TerminalDefaultColumns() {
  return tigetnum("cols");
}

void TerminalOutputEnter() {
  FrameEnter(State, Strings, Out);
}

void TerminalOutputInvalidate() {
  FrameInvalidate(State);
}

void TerminalOutputFrame() {
  FrameDraw(State, Strings, Console.Memory, Console.CursorRow - 1, Console.CursorColumn - 1,
            (Console.CursorShape & HiddenCursorShape) == 0, Out, Console.ChangedRows);
  Console.ChangedRows = 0;
  FrameFlush(Out);
}

void TerminalOutputNotice(const Text* notice, int count) {
  FrameDrawNotice(State, Strings, notice, count, Terminal.Rows, Terminal.Columns, Out);
  FrameFlush(Out);
}

void TerminalOutputClear() {
  FrameClear(State, Strings, Out);
}

void TerminalOutputLeave() {
  FrameLeave(State, Strings, Terminal.Rows, Out);
  FrameFlush(Out);
}

void TerminalOutputBell() {
  FrameAppend(Out, Bell);
  FrameFlush(Out);
}

void TerminalWriteAll(const char* bytes, size_t length) {
  WriteBytes(bytes, length);
}

// What a clear and a leave send from a state where nothing is known, so that
// the line drawing is ended whatever the last frame left on.
void TerminalOutputPrepareFarewell() {
  static FrameBuffer farewell;
  static FrameState unknown;
  unknown = FrameState{};
  unknown.Acs = -1;
  farewell.Length = 0;
  FrameClear(unknown, Strings, farewell);
  FrameLeave(unknown, Strings, Terminal.Rows, farewell);
  TerminalPrepareFarewell(farewell.Bytes, farewell.Length);
}
