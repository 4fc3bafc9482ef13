// Parameterised strings come from terminfo entries, which $TERMINFO lets anyone
// point at: any bytes at all. The first two bytes are the parameters.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/terminal_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) {
    return 0;
  }
  const int parameters[2] = {data[0] - 16, data[1]};
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  char out[64];
  const int n = ExpandParameters(text.c_str(), parameters, 2, out, sizeof out);
  if (n < -1 || n > static_cast<int>(sizeof out)) {
    std::abort();
  }
  // the same string expands the same way every time
  char again[64];
  if (ExpandParameters(text.c_str(), parameters, 2, again, sizeof again) != n ||
      (n > 0 && std::memcmp(out, again, static_cast<size_t>(n)) != 0)) {
    std::abort();
  }
  return 0;
}
