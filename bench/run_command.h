#pragma once
// Runs a program to its end without a shell (key scripts hold '<' and '>').

#include <string>
#include <vector>

struct CommandResult {
  bool Ran = false;   // started and ended by itself
  int ExitCode = -1;  // -1 when it died from a signal
  std::string Output; // its standard output
};

// Standard error goes to /dev/null unless keepStderr is set; workDir, where
// given, is the directory it runs in.
CommandResult RunCommand(const std::vector<std::string>& argv, bool keepStderr = false,
                         const std::string& workDir = "");

// In a forked child: becomes the program, or exits 127 when it cannot be started.
[[noreturn]] void ExecArgv(const std::vector<std::string>& argv);
