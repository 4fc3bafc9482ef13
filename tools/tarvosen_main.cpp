#include "calculator/main_loop.h"

int main() {
  RunProgram();
}
