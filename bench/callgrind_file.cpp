#include "bench/callgrind_file.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <string_view>

namespace {

// operator new and the C++ containers end in these; counting the C entry
// points alone counts each allocation once.
constexpr std::string_view AllocatorNames[] = {
    "malloc",         "calloc",
    "realloc",        "memalign",
    "aligned_alloc",  "posix_memalign",
    "valloc",         "pvalloc",
    "__libc_malloc",  "__libc_calloc",
    "__libc_realloc", "__libc_memalign",
    "reallocarray",   "__libc_reallocarray",
};

bool IsAllocator(std::string_view name) {
  for (std::string_view a : AllocatorNames) {
    if (name == a) {
      return true;
    }
  }
  return false;
}

// Names are compressed: "(12) malloc" the first time, "(12)" after.
std::string FunctionName(std::map<long, std::string>& names, const std::string& field) {
  if (field.empty() || field[0] != '(') {
    return field;
  }
  const size_t close = field.find(')');
  if (close == std::string::npos) {
    return field;
  }
  const long id = std::strtol(field.c_str() + 1, nullptr, 10);
  if (close + 2 <= field.size()) {
    names[id] = field.substr(close + 2);
  }
  return names[id];
}

} // namespace

CallgrindCounts ReadCallgrindFile(const std::string& path) {
  CallgrindCounts counts;
  std::ifstream in(path);
  std::map<long, std::string> names;
  std::string line, caller, callee;
  bool haveTotal = false;
  while (std::getline(in, line)) {
    if (line.rfind("fn=", 0) == 0) {
      caller = FunctionName(names, line.substr(3));
    } else if (line.rfind("cfn=", 0) == 0) {
      callee = FunctionName(names, line.substr(4));
    } else if (line.rfind("calls=", 0) == 0) {
      if (IsAllocator(callee) && !IsAllocator(caller)) {
        counts.Allocations += std::atoll(line.c_str() + 6);
      }
    } else if (line.rfind("totals:", 0) == 0 || (!haveTotal && line.rfind("summary:", 0) == 0)) {
      counts.Instructions = std::atoll(line.c_str() + line.find(':') + 1);
      haveTotal = true;
    }
  }
  counts.Ok = haveTotal;
  return counts;
}
