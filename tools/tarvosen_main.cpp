// The program's entry: with arguments the command line, without them the screens.

#include "calculator/command_line.h"
#include "calculator/main_loop.h"

int main(int argc, char** argv) {
  if (WantsCommandLine(argc, argv)) {
    return RunCommandLine(argc, argv);
  }
  RunProgram();
}
