// Process-wide blocks (True*): plain C heap blocks, so they mix safely with
// code that frees them with free(); only a live count is kept for tests.
// A zero size still yields a live block, so that every success is counted
// once and freed once.
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "fault_injection.h"
#include "host/memory.h"

namespace host::memory {
std::atomic<size_t> g_liveTrueBlocks{0};
}  // namespace host::memory

using host::memory::g_liveTrueBlocks;
using host::memory::ShouldFailAllocation;

extern "C" {

void* TrueMalloc(size_t size) {
  if (ShouldFailAllocation()) return nullptr;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block) g_liveTrueBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* TrueCalloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  if (ShouldFailAllocation()) return nullptr;
  void* block = count == 0 || size == 0 ? std::calloc(1, 1) : std::calloc(count, size);
  if (block) g_liveTrueBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* TrueRealloc(void* block, size_t size) {
  if (!block) return TrueMalloc(size);
  if (ShouldFailAllocation()) return nullptr;
  return std::realloc(block, size == 0 ? 1 : size);  // null leaves the old block live
}

void TrueFree(void* block) {
  if (!block) return;
  g_liveTrueBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

}  // extern "C"
