// The whole program driven by any key stream on the headless console.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "tools/replay/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string keys(reinterpret_cast<const char*>(data), size);
  const SessionResult r = RunSession(keys, DefaultHeapBudget, CheckBetweenKeys);
  // With the whole heap no orderly stop can come, so every temporary window was closed.
  if (r.ExitCode != 0 || r.DepthAtEnd != 0 || HeapMaxAvail() != DefaultHeapBudget) {
    std::abort();
  }
  return 0;
}
