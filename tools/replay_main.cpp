#include "tools/replay/replay.h"

int main(int argc, char** argv) {
  ReplayMain(argc, argv);
}
