// Key scripts come from the command line of the replay tool: any bytes at all.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/replay/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A command-line argument cannot hold a NUL byte, so the script ends at the first.
  std::string script(reinterpret_cast<const char*>(data), size);
  script = script.substr(0, script.find('\0'));
  const KeyScriptResult r = ParseKeyScript(script);
  if (r.Ok) {
    // Every script element yields one or two bytes, never more.
    if (r.Bytes.size() > 2 * script.size()) {
      std::abort();
    }
    bool plain = true;
    for (char c : script) {
      plain = plain && c >= 0x20 && c < 0x7F && c != '<';
    }
    if (plain && r.Bytes != script) {
      std::abort();
    }
  } else if (r.Error.empty()) {
    std::abort();
  }
  return 0;
}
