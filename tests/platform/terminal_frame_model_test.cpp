// The frame builder's bytes played on a model of a terminal, cell by cell
// against the console: every shortcut (relative moves, backspaces, newlines,
// erases, repeats, writing through, colours left in force) must draw the
// screen the console holds, on terminals with and without each of them. The
// screens come from the whole program on the headless console and from random
// frames; a table shows the bytes of the shortcuts themselves.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "platform/console.h"
#include "platform/platform.h"
#include "platform/terminal/terminal_frame.h"
#include "terminal_model.h"
#include "tools/replay/key_script.h"
#include "tools/replay/session.h"

namespace {

struct Profile {
  const char* Name;
  bool Relative;   // column and row addresses, moves by one and by a count, cr, home
  bool Erase;      // ech and el, erasing in the colours in force
  bool Repeat;     // rep
  bool Deferred;   // xenl
  bool Margins;    // rmam and smam
  bool Insert;     // ich1
  bool Msgr;       // moves keep the colours
  int Colours;     // 16, 8 (bright as bold) or 0 (bold and reverse only)
  bool ShiftedAcs; // line drawing by SO and SI, and a reset that ends it
  bool LineDraw;   // line drawing from the alternate set, not UTF-8
};

constexpr Profile Profiles[] = {
    {"Xterm256", true, true, true, true, true, false, true, 16, false, false},
    {"XtermLineDrawing", true, true, true, true, true, false, true, 16, false, true},
    {"ScreenWithoutBce", true, false, false, true, false, false, true, 16, true, false},
    {"Linux", true, true, false, true, true, true, true, 8, true, true},
    {"Vt220Monochrome", false, true, false, true, true, false, true, 0, false, true},
    {"AddressesOnlyWrapAtOnce", false, false, false, false, true, false, true, 16, false, false},
    {"WrapAtOnceWithInsert", true, true, true, false, false, true, true, 8, false, false},
    {"MovesLoseColours", true, true, true, true, true, false, false, 16, false, false},
};

void PrintTo(const Profile& p, std::ostream* out) {
  *out << p.Name;
}

// PC colour order to ANSI.
constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void Set(FrameCap& cap, const char* text) {
  FrameSetCap(cap, text);
}

FrameTerminal MakeTerminal(const Profile& p) {
  FrameTerminal t;
  FrameSetTemplate(t.Address, "\033[%i%p1%d;%p2%dH");
  if (p.Relative) {
    FrameSetTemplate(t.ColumnAddress, "\033[%i%p1%dG");
    FrameSetTemplate(t.RowAddress, "\033[%i%p1%dd");
    FrameSetTemplate(t.Left, "\033[%p1%dD");
    FrameSetTemplate(t.Right, "\033[%p1%dC");
    FrameSetTemplate(t.Up, "\033[%p1%dA");
    FrameSetTemplate(t.Down, "\033[%p1%dB");
    Set(t.Left1, "\b");
    Set(t.Right1, "\033[C");
    Set(t.Up1, "\033[A");
    Set(t.Down1, "\n");
    Set(t.Return, "\r");
    Set(t.Home, "\033[H");
  }
  if (p.Erase) {
    FrameSetTemplate(t.EraseCells, "\033[%p1%dX");
    Set(t.EraseLine, "\033[K");
  }
  if (p.Repeat) {
    FrameSetTemplate(t.Repeat, "%p1%c\033[%p2%{1}%-%db");
  }
  t.ClearsInColour = p.Erase;
  t.AutoMargins = true;
  t.WrapDeferred = p.Deferred;
  t.MoveInStandout = p.Msgr;
  if (p.Margins) {
    Set(t.MarginsOff, "\033[?7l");
    Set(t.MarginsOn, "\033[?7h");
  }
  if (p.Insert) {
    Set(t.InsertCell, "\033[@");
  }
  Set(t.Normal, p.ShiftedAcs ? "\033[m\017" : "\033(B\033[m");
  Set(t.EnterAcs, p.ShiftedAcs ? "\016" : "\033(0");
  Set(t.ExitAcs, p.ShiftedAcs ? "\017" : "\033(B");
  Set(t.Bold, "\033[1m");
  Set(t.Blink, "\033[5m");
  Set(t.Reverse, "\033[7m");
  Set(t.HideCursor, "\033[?25l");
  Set(t.ShowCursor, "\033[?12l\033[?25h");
  Set(t.Clear, "\033[H\033[2J");
  char code[16];
  for (int c = 0; c < 16; ++c) {
    std::snprintf(code, sizeof code, c < 8 ? "\033[3%dm" : "\033[9%dm", c & 7);
    Set(t.Foreground[c], code);
    std::snprintf(code, sizeof code, "\033[4%dm", c & 7);
    Set(t.Background[c & 7], code);
  }
  for (int a = 0; a < 256; ++a) {
    FrameStyle& s = t.Styles[a];
    const int fg = a & 15;
    const int bg = (a >> 4) & 7;
    s.Blink = (a & 0x80) != 0;
    if (p.Colours == 0) {
      s.Reverse = bg > (fg & 7);
      s.Bold = (fg & 8) != 0;
    } else {
      s.Foreground = static_cast<int8_t>(p.Colours == 16 ? Ansi[fg & 7] + (fg & 8) : Ansi[fg & 7]);
      s.Background = static_cast<int8_t>(Ansi[bg]);
      s.Bold = p.Colours == 8 && (fg & 8) != 0;
    }
    FrameGlyph& g = t.Glyphs[a];
    g = FrameGlyph{1, false, {a >= 0x20 && a < 0x7F ? static_cast<char>(a) : '?'}};
  }
  // a few of the PC's own: frame pieces, an umlaut
  const struct {
    uint8_t Pc;
    const char* Utf8;
    char Acs;
  } pieces[] = {{0xC4, "─", 'q'}, {0xB3, "│", 'x'}, {0xDA, "┌", 'l'},
                {0xBF, "┐", 'k'}, {0xC0, "└", 'm'}, {0xD9, "┘", 'j'},
                {0xCD, "═", 'q'}, {0xBA, "║", 'x'}, {0x81, "ü", 0}};
  for (const auto& piece : pieces) {
    FrameGlyph& g = t.Glyphs[piece.Pc];
    if (p.LineDraw && piece.Acs != 0) {
      g = FrameGlyph{1, true, {piece.Acs}};
    } else {
      g = FrameGlyph{};
      g.Length = static_cast<uint8_t>(std::string(piece.Utf8).size());
      std::string(piece.Utf8).copy(g.Bytes, g.Length);
    }
  }
  return t;
}

model::Behaviour BehaviourOf(const Profile& p) {
  return {p.Deferred, p.Erase, p.Msgr, p.ShiftedAcs};
}

// Draws frames and holds the model against the console image after each.
struct Bench {
  explicit Bench(const Profile& p)
      : P(p), T(MakeTerminal(p)), Model(ScreenRows, ScreenColumns, BehaviourOf(p)) {
    Out.Spill = [](FrameBuffer& b) { Sent.append(b.Bytes, b.Length); };
    Sent.clear();
    FrameEnter(State, T, Out);
    FrameFlush(Out);
    Model.Feed(Sent);
  }

  // The bytes of one frame; the first difference from the console, if any.
  std::string Draw(const uint8_t* image, int row, int column, bool visible, uint32_t rows,
                   std::string& bytes) {
    Sent.clear();
    FrameDraw(State, T, image, row, column, visible, Out, rows);
    FrameFlush(Out);
    bytes = Sent;
    Model.Feed(Sent);
    if (!Model.Fault().empty()) {
      return Model.Fault();
    }
    for (int r = 0; r < ScreenRows; ++r) {
      for (int c = 0; c < ScreenColumns; ++c) {
        const uint8_t* cell = image + (r * ScreenColumns + c) * 2;
        const FrameGlyph& g = T.Glyphs[cell[0]];
        const FrameStyle& s = T.Styles[cell[1]];
        const model::Cell& shown = Model.At(r, c);
        const model::Look want{s.Foreground, s.Background, s.Bold, s.Blink, s.Reverse};
        const bool blank = g.Length == 1 && g.Bytes[0] == ' ' && !g.Acs;
        const bool sameGlyph = shown.Glyph == std::string(g.Bytes, g.Length) && shown.Acs == g.Acs;
        const bool sameLook = blank && !want.Reverse
                                  ? shown.Style.Bg == want.Bg && !shown.Style.Reverse
                                  : shown.Style == want;
        if (!sameGlyph || !sameLook) {
          return "cell " + std::to_string(r) + "," + std::to_string(c) + " shows '" + shown.Glyph +
                 "' instead of '" + std::string(g.Bytes, g.Length) + "'" +
                 (sameGlyph ? " in other colours" : "");
        }
      }
    }
    if (Model.CursorVisible() != visible) {
      return "cursor visibility";
    }
    if (Model.CursorRow() != row || Model.CursorColumn() != column) {
      return "cursor at " + std::to_string(Model.CursorRow()) + "," +
             std::to_string(Model.CursorColumn()) + " instead of " + std::to_string(row) + "," +
             std::to_string(column);
    }
    return "";
  }

  const Profile& P;
  FrameTerminal T;
  FrameState State;
  FrameBuffer Out;
  model::Terminal Model;
  static std::string Sent;
};

std::string Bench::Sent;

class FrameOnModel : public ::testing::TestWithParam<Profile> {};

// The whole program on the headless console: at every wait for a key the
// console goes out as a frame, with the rows it marks as written.
Bench* Current = nullptr;
std::string Failure;
int Frames = 0;

void DrawConsole() {
  if (!Failure.empty()) {
    return;
  }
  std::string bytes;
  const int row = Console.CursorRow - 1;
  const int column = Console.CursorColumn - 1;
  const std::string wrong =
      Current->Draw(Console.Memory, row, column, (Console.CursorShape & HiddenCursorShape) == 0,
                    ConsoleTakeChangedRows(), bytes);
  ++Frames;
  if (!wrong.empty()) {
    Failure = "frame " + std::to_string(Frames) + ": " + wrong;
  }
}

std::string Directory(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

TEST_P(FrameOnModel, TheProgramsScreensComeOutAsTheConsoleHoldsThem) {
  ASSERT_EQ(chdir(Directory(HELP_FILE).c_str()), 0);
  // numbers typed and edited, a result, the error box, the traction list,
  // the help window, a number as long as the field, and the notice again
  const char* const script =
      "<Enter>1031<bs>13<left><left><del><insert>1<home><end><right><c-t>3<Enter>7<Enter> "
      "10311x<Enter><Enter><esc> x03113<Enter>7<Enter><down><down><up><Enter> "
      "<a-h><esc>12345678901234567890123456789012<home><c-y> 4711<c-t><esc>";
  Bench bench(GetParam());
  Current = &bench;
  Failure.clear();
  Frames = 0;
  RunSession(ParseKeyScript(script).Bytes, DefaultHeapBudget, DrawConsole);
  EXPECT_EQ(Failure, "");
  EXPECT_GT(Frames, 40);
  // random keys: screens the script does not think of
  std::mt19937 random(1995);
  std::string keys;
  const char* const typical[] = {"1", "x", "\r", "\b", "\x1b", " "};
  for (int i = 0; i < 400; ++i) {
    const unsigned pick = random() % 10;
    if (pick < 7) {
      keys += random() % 7 == 6 ? std::string("\0\x23", 2) : std::string(typical[random() % 6]);
    } else {
      keys += '\0';
      keys += static_cast<char>(71 + random() % 13); // Home to Del
    }
  }
  Bench again(GetParam());
  Current = &again;
  RunSession(keys, DefaultHeapBudget, DrawConsole);
  EXPECT_EQ(Failure, "");
}

// Random screens of windows, text, runs of one character and blanks, changed
// a little or a lot from frame to frame, the corner cell included.
TEST_P(FrameOnModel, RandomFramesComeOutAsTheyAre) {
  Bench bench(GetParam());
  std::mt19937 random(2024);
  uint8_t image[ScreenBytes];
  for (int i = 0; i < ScreenBytes; i += 2) {
    image[i] = ' ';
    image[i + 1] = 0x07;
  }
  const uint8_t chars[] = {' ', ' ', ' ', 'a', 'b', '1', '-', 0xC4, 0xB3, 0xDA, 0xCD, 0x81};
  const uint8_t attributes[] = {0x07, 0x0F, 0x17, 0x1F, 0x70, 0x4E, 0x87, 0x02, 0x30, 0x7F};
  for (int frame = 0; frame < 300; ++frame) {
    const int changes = random() % 4 == 0 ? 40 : 1 + random() % 4;
    for (int k = 0; k < changes; ++k) {
      const int row = static_cast<int>(random() % ScreenRows);
      const int column = static_cast<int>(random() % ScreenColumns);
      const int length = 1 + static_cast<int>(random() % (random() % 3 == 0 ? 80 : 6));
      const uint8_t ch = chars[random() % sizeof chars];
      const uint8_t attribute = attributes[random() % sizeof attributes];
      const bool run = random() % 2 == 0; // one character, or mixed text
      for (int c = column; c < column + length && c < ScreenColumns; ++c) {
        image[(row * ScreenColumns + c) * 2] = run ? ch : chars[random() % sizeof chars];
        image[(row * ScreenColumns + c) * 2 + 1] = attribute;
      }
    }
    if (random() % 10 == 0) {
      image[ScreenBytes - 2] = chars[random() % sizeof chars];
      image[ScreenBytes - 1] = attributes[random() % sizeof attributes];
    }
    std::string bytes;
    const std::string wrong = bench.Draw(image, static_cast<int>(random() % ScreenRows),
                                         static_cast<int>(random() % ScreenColumns),
                                         random() % 4 != 0, ConsoleAllRows, bytes);
    ASSERT_EQ(wrong, "") << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameOnModel, ::testing::ValuesIn(Profiles),
                         [](const ::testing::TestParamInfo<Profile>& info) {
                           return std::string(info.param.Name);
                         });

// The shortcuts themselves on an xterm-like terminal, from a form with a
// number being typed: the bytes they take and, on the model, the screen.
struct Shortcut {
  const char* Name;
  std::vector<std::pair<int, const char*>> Before; // row, text from column 10
  int FromRow, FromColumn;
  std::vector<std::pair<int, const char*>> After;
  int ToRow, ToColumn;
  const char* Expected;
};

const Shortcut Shortcuts[] = {
    {"a digit where the cursor stands", {{5, "12"}}, 5, 12, {{5, "123"}}, 5, 13, "3"},
    {"backspace: back, a blank, back", {{5, "123"}}, 5, 13, {{5, "12 "}}, 5, 12, "\b \b"},
    {"left by a backspace", {{5, "123"}}, 5, 13, {{5, "123"}}, 5, 12, "\b"},
    {"right by writing the cell again", {{5, "123"}}, 5, 11, {{5, "123"}}, 5, 12, "2"},
    // four backspaces cost what the counted move costs
    {"delete under the cursor: the rest moves left",
     {{5, "12345"}},
     5,
     11,
     {{5, "1345 "}},
     5,
     11,
     "345 \b\b\b\b"},
    {"far left by a counted move",
     {{5, "12345678901"}},
     5,
     21,
     {{5, "12345678901"}},
     5,
     10,
     "\033[11D"},
    {"a row down by a newline, then back",
     {{5, "ab"}},
     5,
     12,
     {{5, "ab"}, {6, "c"}},
     6,
     11,
     "\n\b\bc"},
    {"blanks to the row's end erased in one",
     {{5, "abcdefghijklmnopqrst"}},
     5,
     30,
     {},
     5,
     10,
     "\033[20D\033[K"},
    {"blanks before kept text erased, the cursor left there",
     {{5, "abcdefghijklmnopqrstuvwxyz"}},
     5,
     36,
     {{5, "                         z"}},
     5,
     10,
     "\033[26D\033[25X"},
    {"a run of one character repeated", {}, 5, 10, {{5, "----------"}}, 5, 20, "-\033[9b"},
    {"blanks before text repeated, the cursor behind them",
     {{5, "abcdefghijkl"}},
     5,
     10,
     {{5, "          kl"}},
     5,
     22,
     " \033[9bkl"},
};

void PrintTo(const Shortcut& s, std::ostream* out) {
  *out << s.Name;
}

class ShortcutOnModel : public ::testing::TestWithParam<Shortcut> {};

void Fill(uint8_t* image, const std::vector<std::pair<int, const char*>>& rows) {
  for (int i = 0; i < ScreenBytes; i += 2) {
    image[i] = ' ';
    image[i + 1] = 0x07;
  }
  for (const auto& [row, text] : rows) {
    for (int k = 0; text[k] != 0 && 10 + k < ScreenColumns; ++k) {
      image[(row * ScreenColumns + 10 + k) * 2] = static_cast<uint8_t>(text[k]);
    }
  }
}

TEST_P(ShortcutOnModel, TakesTheBytesOfTheShortcutAndDrawsTheScreen) {
  const Shortcut& s = GetParam();
  Bench bench(Profiles[0]);
  uint8_t image[ScreenBytes];
  Fill(image, s.Before);
  image[1] = 0x07;
  image[0] = '.'; // text in the first frame: its colours are in force
  std::string bytes;
  ASSERT_EQ(bench.Draw(image, s.FromRow, s.FromColumn, true, ConsoleAllRows, bytes), "");
  Fill(image, s.After);
  image[0] = '.';
  EXPECT_EQ(bench.Draw(image, s.ToRow, s.ToColumn, true, ConsoleAllRows, bytes), "");
  EXPECT_EQ(bytes, s.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortcutOnModel, ::testing::ValuesIn(Shortcuts),
                         [](const ::testing::TestParamInfo<Shortcut>& info) {
                           std::string name;
                           for (const char* p = info.param.Name; *p != 0; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

} // namespace
