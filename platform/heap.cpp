#include <cstdlib>

#include "platform/platform.h"

namespace {
int32_t Budget = DefaultHeapBudget;
int32_t Held = 0;
} // namespace

void HeapSetBudget(int32_t bytes) {
  Budget = bytes < 0 ? 0 : bytes;
}

int32_t HeapMaxAvail() {
  return Budget - Held;
}

void* HeapAllocate(int32_t size) {
  if (size < 0 || size > HeapMaxAvail()) {
    return nullptr;
  }
  void* block = std::malloc(static_cast<size_t>(size == 0 ? 1 : size));
  if (block != nullptr) {
    Held += size;
  }
  return block;
}

void HeapFree(void* block, int32_t size) {
  if (block == nullptr) {
    return;
  }
  std::free(block);
  Held -= size;
}
