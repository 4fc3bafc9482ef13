// Signals are noted by the handlers and acted on by the key wait, outside the
// handler, where ending curses and restoring the terminal modes is safe. A pipe
// wakes the wait at once, so no signal sits unseen until the next key.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/terminal/terminal.h"

namespace {

void End(int signal) {
  TerminalDieOfSignal(signal);
}

void Forget(int signal);

void Suspend(int) {
  TerminalLeave();
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  // Here again after SIGCONT, which needs no second repaint.
  TerminalInstallSignals();
  TerminalReenter();
  Forget(SIGCONT);
}

void Redraw(int) {
  if (Terminal.Active) {
    TerminalReenter();
  }
}

void Resize(int) {
  if (Terminal.Active) {
    TerminalResize();
    TerminalRender();
  }
}

struct SignalAction {
  int Signal;
  void (*Act)(int signal);
};

// What other processes and limits may send: by default these would end the
// program with the terminal left raw and in the alternate screen.
constexpr SignalAction Actions[] = {
    {SIGINT, End},    {SIGTERM, End}, {SIGHUP, End},      {SIGQUIT, End},    {SIGALRM, End},
    {SIGUSR1, End},   {SIGUSR2, End}, {SIGPIPE, End},     {SIGXCPU, End},    {SIGXFSZ, End},
    {SIGVTALRM, End}, {SIGPROF, End}, {SIGTSTP, Suspend}, {SIGCONT, Redraw}, {SIGWINCH, Resize},
};
constexpr int ActionCount = sizeof Actions / sizeof Actions[0];

volatile sig_atomic_t Noted[ActionCount];
int WakePipe[2] = {-1, -1};

void Note(int signal) {
  const int savedErrno = errno;
  for (int i = 0; i < ActionCount; ++i) {
    if (Actions[i].Signal == signal) {
      Noted[i] = 1;
    }
  }
  const char wake = 1;
  [[maybe_unused]] const ssize_t ignored = write(WakePipe[1], &wake, 1);
  errno = savedErrno;
}

void Forget(int signal) {
  for (int i = 0; i < ActionCount; ++i) {
    if (Actions[i].Signal == signal) {
      Noted[i] = 0;
    }
  }
}

} // namespace

void TerminalInstallSignals() {
  if (WakePipe[0] < 0 && pipe(WakePipe) == 0) {
    for (int fd : WakePipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  struct sigaction action {};
  action.sa_handler = Note;
  sigfillset(&action.sa_mask);
  action.sa_flags = 0; // no restart: the wait must wake up
  for (const SignalAction& a : Actions) {
    // A signal ignored by whoever started the program (nohup, a shell without
    // job control) stays ignored.
    struct sigaction before {};
    sigaction(a.Signal, nullptr, &before);
    if (before.sa_handler != SIG_IGN) {
      sigaction(a.Signal, &action, nullptr);
    }
  }
}

int TerminalSignalFd() {
  return WakePipe[0];
}

void TerminalHandleSignals() {
  char drain[64];
  while (read(WakePipe[0], drain, sizeof drain) > 0) {
  }
  for (int i = 0; i < ActionCount; ++i) {
    if (Noted[i] != 0) {
      Noted[i] = 0;
      Actions[i].Act(Actions[i].Signal);
    }
  }
}

[[noreturn]] void TerminalDieOfSignal(int signal) {
  TerminalLeave();
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  _exit(128 + signal);
}
