#pragma once
// The replay tool: the whole program on the headless console, keys from a script,
// the screen printed when the program waits for a key with none left, or ends.

// Parses the arguments, runs the program, never returns: exit 0 after printing, 2 on bad usage.
[[noreturn]] void ReplayMain(int argc, char** argv);
