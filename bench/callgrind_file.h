#pragma once
// The two figures read from a callgrind output file.

#include <string>

struct CallgrindCounts {
  bool Ok = false;
  long long Instructions = 0; // Ir collected
  long long Allocations = 0;  // calls into the C allocator from outside it
};

CallgrindCounts ReadCallgrindFile(const std::string& path);
