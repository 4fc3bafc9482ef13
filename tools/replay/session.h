#pragma once
// The whole program run in-process on the headless console, any number of times:
// for the fuzzer and the soak run, which cannot start a process per input.

#include <cstdint>
#include <string>

struct SessionResult {
  int ExitCode;
  size_t KeysRead; // of the given keys, before the drain that ends the program
  int DepthAtEnd;  // screens still saved when the program ended: 0 unless it stopped short
};

// Runs the program from its start-up on the given keys (PC convention). When they
// run out, ESC and Enter alternate until the program ends: that closes every box,
// list and field. check, if not null, runs before every key is read. Everything
// the run left on the heap is given back before this returns.
SessionResult RunSession(const std::string& keys, int32_t heapBudget, void (*check)());

// What must hold between any two keys: the cursor inside the window in force,
// the window record agreeing with the console, the save stack no deeper than
// the program's screens nest, and the heap holding exactly the stacked copies.
// Aborts with a message naming the broken rule.
void CheckBetweenKeys();
