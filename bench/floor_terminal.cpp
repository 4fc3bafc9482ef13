#include "bench/floor_terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace {

const char* Cap(const char* name) {
  const char* cap = tigetstr(name);
  return cap != nullptr && cap != reinterpret_cast<const char*>(-1) ? cap : nullptr;
}

// The bytes a string sends: its padding is a delay, not bytes.
int Sent(const char* text) {
  if (text == nullptr) {
    return FloorFar;
  }
  int n = 0;
  for (const char* p = text; *p != 0; ++p) {
    if (p[0] == '$' && p[1] == '<' && std::strchr(p, '>') != nullptr) {
      p = std::strchr(p, '>');
      continue;
    }
    ++n;
  }
  return n;
}

int Plain(const char* name) {
  return Sent(Cap(name));
}

int With(const char* name, int first, int second = 0) {
  const char* cap = Cap(name);
  return cap != nullptr ? Sent(tiparm(cap, first, second)) : FloorFar;
}

} // namespace

bool FloorLoadTerminal(FloorTerminal& t, const char* type) {
  const int null = open("/dev/null", O_WRONLY);
  int error = 0;
  const bool loaded = setupterm(type, null, &error) == OK;
  close(null);
  if (!loaded) {
    return false;
  }
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      t.Address[r][c] = With("cup", r, c);
    }
    t.Row[r] = With("vpa", r);
  }
  for (int c = 0; c < 80; ++c) {
    t.Column[c] = With("hpa", c);
  }
  for (int n = 0; n <= 80; ++n) {
    t.LeftBy[n] = With("cub", n);
    t.RightBy[n] = With("cuf", n);
    t.EraseBy[n] = With("ech", n);
    t.RepeatBy[n] = With("rep", 'x', n);
    if (n <= 25) {
      t.UpBy[n] = With("cuu", n);
      t.DownBy[n] = With("cud", n);
    }
  }
  t.Left1 = Plain("cub1");
  t.Right1 = Plain("cuf1");
  t.Up1 = Plain("cuu1");
  // a newline too: a program that sets its terminal's modes can have it sent as it is
  t.Down1 = Plain("cud1");
  t.Return = Plain("cr");
  t.Home = Plain("home");
  t.EraseLine = Plain("el");
  t.Normal = Plain("sgr0");
  t.Bold = Plain("bold");
  t.Blink = Plain("blink");
  t.Reverse = Plain("rev");
  for (int c = 0; c < 16; ++c) {
    t.Foreground[c] = With("setaf", c);
    if (c < 8) {
      t.Background[c] = With("setab", c);
    }
  }
  t.Hide = Plain("civis");
  t.Show = Plain("cnorm");
  t.Bell = Plain("bel");
  t.BackgroundErase = tigetflag("bce") > 0;
  if (!t.BackgroundErase) {
    t.EraseLine = FloorFar;
    for (int& e : t.EraseBy) {
      e = FloorFar;
    }
  }
  del_curterm(cur_term);
  t.Ready = true;
  return true;
}

FloorStyle FloorLook(int attribute) {
  // the PC counts blue before red, the terminal red before blue
  static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  FloorStyle s;
  s.Foreground = Ansi[attribute & 7] + ((attribute & 8) != 0 ? 8 : 0);
  s.Background = Ansi[(attribute >> 4) & 7];
  s.Blink = (attribute & 0x80) != 0;
  return s;
}

void FloorFollow(const std::string& bytes, FloorStyle& style) {
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\033' || bytes[i + 1] != '[') {
      continue;
    }
    size_t end = i + 2;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
      ++end;
    }
    if (end >= bytes.size() || bytes[end] != 'm') {
      continue;
    }
    std::vector<int> p;
    for (size_t k = i + 2; k <= end; ++k) {
      if (k == i + 2 || bytes[k - 1] == ';') {
        p.push_back(std::atoi(bytes.c_str() + k));
      }
    }
    for (size_t k = 0; k < p.size(); ++k) {
      const int v = p[k];
      if (v == 0) {
        style = FloorStyle{};
      } else if (v == 1 || v == 22) {
        style.Bold = v == 1;
      } else if (v == 5 || v == 25) {
        style.Blink = v == 5;
      } else if (v == 7 || v == 27) {
        style.Reverse = v == 7;
      } else if (v >= 30 && v <= 37) {
        style.Foreground = v - 30;
      } else if (v >= 90 && v <= 97) {
        style.Foreground = v - 90 + 8;
      } else if (v >= 40 && v <= 47) {
        style.Background = v - 40;
      } else if (v >= 100 && v <= 107) {
        style.Background = v - 100 + 8;
      } else if (v == 39) {
        style.Foreground = -1;
      } else if (v == 49) {
        style.Background = -1;
      } else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (v == 38 ? style.Foreground : style.Background) = p[k + 2];
        k += 2;
      }
    }
    i = end;
  }
}
