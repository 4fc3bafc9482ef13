#include "bench/pty_session.h"
#include "bench/run_command.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int64_t NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool PtySpawn(PtyChild& child, const std::vector<std::string>& argv, const std::string& workDir) {
  winsize size{};
  size.ws_row = PtyRows;
  size.ws_col = PtyColumns;
  child = PtyChild{};
  child.StartNs = NowNs();
  const pid_t pid = forkpty(&child.Master, nullptr, nullptr, &size);
  if (pid < 0) {
    return false;
  }
  if (pid == 0) {
    // Only what the terminal and the locale need; anything inherited that
    // changes a program's drawing (LINES, a user's ESCDELAY) is cleared.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LINES", "COLUMNS", "ESCDELAY", "NO_COLOR",
                             "TERMINFO", "NEWT_COLORS", "DIALOGRC", "TMUX"}) {
      unsetenv(name);
    }
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) {
      _exit(126);
    }
    ExecArgv(argv);
  }
  child.Pid = pid;
  return true;
}

namespace {

// One poll and read; false on timeout or when the program is gone.
bool ReadSome(PtyChild& child, int timeoutMs) {
  if (child.Ended) {
    return false;
  }
  pollfd p{child.Master, POLLIN, 0};
  const int ready = poll(&p, 1, timeoutMs);
  if (ready <= 0) {
    return false;
  }
  char buffer[65536];
  const ssize_t n = read(child.Master, buffer, sizeof buffer);
  if (n <= 0) {
    // EIO: the slave side is closed, the program has ended
    child.Ended = true;
    return false;
  }
  child.Output.append(buffer, static_cast<size_t>(n));
  return true;
}

int RemainingMs(int64_t deadlineNs) {
  const int64_t left = deadlineNs - NowNs();
  return left <= 0 ? 0 : static_cast<int>((left + 999999) / 1000000);
}

} // namespace

int64_t PtyWaitFor(PtyChild& child, std::string_view marker, size_t from, int timeoutMs) {
  const int64_t deadline = NowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  for (;;) {
    if (child.Output.size() >= from && child.Output.find(marker, from) != std::string::npos) {
      return NowNs() - child.StartNs;
    }
    const int left = RemainingMs(deadline);
    if (left == 0 || (!ReadSome(child, left) && (child.Ended || RemainingMs(deadline) == 0))) {
      return -1;
    }
  }
}

size_t PtyReadUntilQuiet(PtyChild& child, int quietMs, int maxMs) {
  const size_t before = child.Output.size();
  const int64_t deadline = NowNs() + static_cast<int64_t>(maxMs) * 1000000;
  while (RemainingMs(deadline) > 0 && ReadSome(child, quietMs)) {
  }
  return child.Output.size() - before;
}

bool PtySend(PtyChild& child, std::string_view keys) {
  size_t done = 0;
  while (done < keys.size()) {
    const ssize_t n = write(child.Master, keys.data() + done, keys.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void PtyKill(PtyChild& child) {
  if (child.Pid > 0) {
    kill(child.Pid, SIGKILL);
    waitpid(child.Pid, nullptr, 0);
    child.Pid = -1;
  }
  if (child.Master >= 0) {
    close(child.Master);
    child.Master = -1;
  }
}

void PtyStop(PtyChild& child, int waitMs) {
  if (child.Pid > 0) {
    kill(child.Pid, SIGTERM);
    const int64_t deadline = NowNs() + static_cast<int64_t>(waitMs) * 1000000;
    while (RemainingMs(deadline) > 0) {
      // keep draining so that a program writing its last screen never blocks
      ReadSome(child, 20);
      if (waitpid(child.Pid, nullptr, WNOHANG) == child.Pid) {
        child.Pid = -1;
        break;
      }
    }
  }
  PtyKill(child);
}

long PeakResidentKb(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (f == nullptr) {
    return -1;
  }
  long kb = -1;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) {
      kb = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kb;
}
