/*
 * Serves small requests from stacks of freed blocks, one per size class, and turns to malloc when
 * the stack is empty or the size is not small. A freed block goes back on its stack until the byte
 * limit is reached. Blocks carry no record of their size, so the class is worked out anew from the
 * size the caller passes. One lock guards the stacks and the byte count together.
 */
#include "small_blocks.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "../memory/spin_lock.h"

#if defined(__SANITIZE_ADDRESS__)
#define HOST_SMALL_BLOCKS_DIRECT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOST_SMALL_BLOCKS_DIRECT 1
#endif
#endif

namespace host::values {

#ifdef HOST_SMALL_BLOCKS_DIRECT

void* SmallAlloc(size_t size) { return std::malloc(size); }
void SmallFree(void* block, size_t) { std::free(block); }
void* SmallResize(void* block, size_t, size_t newSize) { return std::realloc(block, newSize); }
size_t SmallKeptBytes() { return 0; }

#else

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = kSmallBlockLimit / kGranule;

// The link lies in the freed block's own first bytes, so keeping a block needs no further memory.
struct Kept {
  Kept* next;
};

struct Lists {
  SpinLock lock;
  Kept* heads[kClasses] = {};
  size_t bytes = 0;
};

constinit Lists g_lists;

// The class of a small size (1..kSmallBlockLimit) and the bytes its blocks have.
size_t ClassOf(size_t size) { return (size - 1) / kGranule; }
size_t ClassBytes(size_t c) { return (c + 1) * kGranule; }
// For 0 the subtraction wraps to the largest size_t, so one comparison refuses both 0 and sizes
// above the limit.
bool IsSmall(size_t size) { return size - 1 < kSmallBlockLimit; }  // 0 is not small

}  // namespace

void* SmallAlloc(size_t size) {
  if (!IsSmall(size)) return std::malloc(size);
  const size_t c = ClassOf(size);
  {
    std::lock_guard<SpinLock> guard(g_lists.lock);
    if (Kept* k = g_lists.heads[c]) {
      g_lists.heads[c] = k->next;
      g_lists.bytes -= ClassBytes(c);
      return k;
    }
  }
  // Asks for the whole class, since the block may later serve any size in it: 17 bytes get 32.
  return std::malloc(ClassBytes(c));
}

void SmallFree(void* block, size_t size) {
  if (block == nullptr) return;
  if (IsSmall(size)) {
    const size_t c = ClassOf(size);
    std::lock_guard<SpinLock> guard(g_lists.lock);
    if (g_lists.bytes + ClassBytes(c) <= kKeptBytes) {
      auto* k = static_cast<Kept*>(block);
      k->next = g_lists.heads[c];
      g_lists.heads[c] = k;
      g_lists.bytes += ClassBytes(c);
      return;
    }
  }
  std::free(block);
}

void* SmallResize(void* block, size_t oldSize, size_t newSize) {
  if (block == nullptr) return SmallAlloc(newSize);
  const bool wasSmall = IsSmall(oldSize), small = IsSmall(newSize);
  if (!wasSmall && !small) return std::realloc(block, newSize);
  // Going from 20 to 30 bytes stays in class 1, whose blocks already have 32.
  if (wasSmall && small && ClassOf(oldSize) == ClassOf(newSize)) return block;
  void* moved = SmallAlloc(newSize);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, oldSize < newSize ? oldSize : newSize);
  SmallFree(block, oldSize);
  return moved;
}

size_t SmallKeptBytes() {
  std::lock_guard<SpinLock> guard(g_lists.lock);
  return g_lists.bytes;
}

#endif

}  // namespace host::values
