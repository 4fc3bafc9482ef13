// The program's entry: two informational options, everything else is the tool.

#include <cstdio>
#include <cstring>

#include "calculator/main_loop.h"

#ifndef TARVOSEN_VERSION
#define TARVOSEN_VERSION "0"
#endif

namespace {

constexpr const char* HelpText =
    "Aufruf: tarvosen [--help | --version]\n"
    "Berechnet Prüfziffern und fehlende Ziffern von Lok-, G-Wagen- und P-Wagen-Nummern.\n"
    "(Completes the check digits of railway vehicle numbers.)\n"
    "Die gesuchte Ziffer als x eingeben, die Prüfziffer, wenn bekannt; ESC beendet.\n"
    "Alt+H in einem Eingabefeld zeigt die Hilfe aus SysHelp.Hlp.\n";

} // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("tarvosen %s\n", TARVOSEN_VERSION);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(HelpText, stdout);
    return 0;
  }
  if (argc > 1) {
    std::fprintf(stderr,
                 "tarvosen: unbekanntes Argument '%s' (Aufruf: tarvosen [--help | --version])\n",
                 argv[1]);
    return 2;
  }
  RunProgram();
}
