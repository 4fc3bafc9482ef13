#pragma once
// A program under test on a pseudo-terminal of its own: spawned with forkpty,
// its output collected with timestamps, keys written to it.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int PtyColumns = 80;
constexpr int PtyRows = 25;

struct PtyChild {
  pid_t Pid = -1;
  int Master = -1;
  int64_t StartNs = 0; // taken just before the fork
  std::string Output;  // everything the program wrote so far
  bool Ended = false;  // the program closed its side
};

int64_t NowNs();

// Starts argv[0] (looked up in PATH) on an 80x25 terminal, TERM=xterm-256color,
// LANG=C.UTF-8, in workDir. False when the fork fails.
bool PtySpawn(PtyChild& child, const std::vector<std::string>& argv, const std::string& workDir);

// Reads until marker occurs in the output at or after offset from. Returns the
// time since the fork at the read that completed it, or -1 after timeoutMs or
// the program's end.
int64_t PtyWaitFor(PtyChild& child, std::string_view marker, size_t from, int timeoutMs);

// Reads until the program has written nothing for quietMs (at most maxMs in
// all) and returns the number of bytes read.
size_t PtyReadUntilQuiet(PtyChild& child, int quietMs, int maxMs);

bool PtySend(PtyChild& child, std::string_view keys);

// Ends the program (SIGKILL), reaps it and closes the terminal.
void PtyKill(PtyChild& child);

// Sends SIGTERM and waits up to waitMs for the program to end by itself, then
// kills it; for tools such as valgrind that must write their results.
void PtyStop(PtyChild& child, int waitMs);

// Peak resident set size of a running process in KiB, -1 if unreadable.
long PeakResidentKb(pid_t pid);
