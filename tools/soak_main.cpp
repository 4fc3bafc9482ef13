// Soak run: a long stream of random keys through the whole program on the
// headless console, checking between keys what must always hold.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/platform.h"
#include "tools/replay/session.h"

namespace {

long Checks = 0;

void CountAndCheck() {
  ++Checks;
  CheckBetweenKeys();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "tarvosen-soak: %s after %ld keys\n", what, Checks);
  std::abort();
}

// Mostly what people type into this program, with every other key mixed in.
std::string RandomKeys(std::mt19937& random, long count) {
  static const char* const Typical[] = {"0", "1",  "2",  "3",  "5",    "7", "9",
                                        "x", "\r", "\r", "\b", "\x1b", " "};
  std::string keys;
  for (long i = 0; i < count; ++i) {
    const unsigned pick = random() % 100;
    if (pick < 70) {
      keys += Typical[random() % (sizeof Typical / sizeof *Typical)];
    } else if (pick < 85) {
      keys += '\0';
      keys += static_cast<char>(random() % 140); // listed and unlisted scan codes
    } else if (pick < 88) {
      keys += std::string("\0\x23", 2); // Alt+H: help over the field
    } else {
      keys += static_cast<char>(1 + random() % 255);
    }
  }
  return keys;
}

} // namespace

int main(int argc, char** argv) {
  const long total = argc > 1 ? std::atol(argv[1]) : 100000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1995;
  std::mt19937 random(seed);
  const std::string keys = RandomKeys(random, total);
  size_t done = 0;
  int sessions = 0;
  while (done < keys.size()) {
    const SessionResult r = RunSession(keys.substr(done), DefaultHeapBudget, CountAndCheck);
    if (r.ExitCode != 0) {
      Fail("program ended with an exit code other than 0");
    }
    if (r.DepthAtEnd != 0) {
      Fail("program ended with a temporary window still open");
    }
    if (HeapMaxAvail() != DefaultHeapBudget) {
      Fail("heap not back at its start after the run");
    }
    done += r.KeysRead == 0 ? 1 : r.KeysRead;
    ++sessions;
  }
  std::printf("tarvosen-soak: %zu key bytes, %d runs of the program, %ld checks: all held\n", done,
              sessions, Checks);
  return 0;
}
