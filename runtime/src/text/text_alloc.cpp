// Allocation hooks of the rich-text object and the generic item arrays of characters, runs and
// per-character records. In this library the allocator handle is not interpreted: the hooks are
// the heap's. Arrays grow geometrically so that typing one character at a time stays linear; the
// capacity field may then under-report what is allocated, never over-report it.
#include <cstdlib>
#include <cstring>

#include "runtime/testing/text_testing.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Requests still to be granted before one is refused; -1 switches refusal off.
int gFailAfter = -1;
int gAllocations = 0;

// Counts refused requests too. After FailTextAllocationAfter(2), two requests pass, the third is
// refused, and later ones pass again.
bool Refused() {
  ++gAllocations;
  if (gFailAfter < 0) return false;
  if (gFailAfter == 0) {
    gFailAfter = -1;
    return true;
  }
  --gFailAfter;
  return false;
}

// Frees what the item owns, not its slot in the array; other kinds need no release here.
void ReleaseItem(int kind, void* item) {
  if (kind == kItemRuns) tossTxAttr(static_cast<TxAttr*>(item));
  if (kind == kItemPerChars) tossPerChar(static_cast<PerChar*>(item));
}

}  // namespace

void FailTextAllocationAfter(int skip) {
  gFailAfter = skip;
  gAllocations = 0;
}
int TextAllocationCount() { return gAllocations; }

void* txloc(std::uint32_t, std::size_t size) {
  if (Refused()) return nullptr;
  // A zero size still asks for one byte, so that null can only mean failure.
  return std::malloc(size == 0 ? 1 : size);
}

// On failure the old block stays valid and still belongs to the caller.
void* retxloc(std::uint32_t, void* block, std::size_t size) {
  if (Refused()) return nullptr;
  return std::realloc(block, size == 0 ? 1 : size);
}

void txfree(void* block) { std::free(block); }

void* txcalloc(std::uint32_t handle, std::size_t size) {
  void* block = txloc(handle, size);
  if (block != nullptr) std::memset(block, 0, size);
  return block;
}

// A null source gives null and is no failure. ok is only ever set to false, so one flag can gather
// the outcome of several calls.
char* txstrdup(std::uint32_t handle, const char* s, bool* ok) {
  if (s == nullptr) return nullptr;
  const std::size_t n = std::strlen(s) + 1;
  char* copy = static_cast<char*>(txloc(handle, n));
  if (copy == nullptr) {
    if (ok != nullptr) *ok = false;
    return nullptr;
  }
  std::memcpy(copy, s, n);
  return copy;
}

std::size_t itemSize(int kind) {
  switch (kind) {
    case kItemChars:
      return sizeof(TXStr);
    case kItemRuns:
      return sizeof(TxAttr);
    case kItemPerChars:
      return sizeof(PerChar);
    default:
      return 0;
  }
}

int reserveItems(int kind, int count, void** array, std::int32_t* capacity, std::uint32_t handle) {
  const std::size_t size = itemSize(kind);
  if (size == 0 || count < 0) return 0;
  // The comparison is strict, so a count equal to the capacity already grows the array.
  if (*array != nullptr && count < *capacity) return 1;
  // Takes the larger of count + 5 and twice the capacity: count 10 at capacity 10 gives 20, count
  // 4 at capacity 4 gives 9.
  long long want = static_cast<long long>(count) + 5;
  if (*array != nullptr && 2LL * *capacity > want) want = 2LL * *capacity;
  // Keeps the block's byte size within a signed 32-bit value; the array and capacity are untouched
  // on refusal.
  if (want > 0x7fffffff / static_cast<long long>(size)) return 0;
  void* grown = retxloc(handle, *array, static_cast<std::size_t>(want) * size);
  if (grown == nullptr) return 0;
  *array = grown;
  *capacity = static_cast<std::int32_t>(want);
  return 1;
}

// The items are copied as bytes, so the array takes over whatever they own and the caller must not
// release it after success. Null items open zeroed slots. count is the number of items in use,
// which the caller keeps.
int insertItems(int kind, int start, const void* items, int n, void** array, int count,
                std::int32_t* capacity, std::uint32_t handle) {
  const std::size_t size = itemSize(kind);
  if (size == 0 || start < 0 || start > count || n < 0) return 0;
  if (count + n >= *capacity || *array == nullptr) {
    if (!reserveItems(kind, count + n, array, capacity, handle)) return 0;
  }
  auto* base = static_cast<unsigned char*>(*array);
  // The ranges can overlap, hence memmove: inserting 2 at slot 1 of 4 shifts 3 items to slot 3.
  std::memmove(base + (start + n) * size, base + start * size, (count - start) * size);
  if (items != nullptr) {
    std::memcpy(base + start * size, items, n * size);
  } else {
    std::memset(base + start * size, 0, n * size);
  }
  return 1;
}

int deleteItems(int kind, int start, int n, void** array, int count, std::int32_t* capacity,
                std::uint32_t handle) {
  if (*array == nullptr) return 1;
  const std::size_t size = itemSize(kind);
  if (size == 0 || start < 0 || n < 0 || start + n > count) return 0;
  auto* base = static_cast<unsigned char*>(*array);
  // Must come before the move, which overwrites the deleted slots and would lose the pointers they
  // own.
  for (int i = start; i < start + n; ++i) ReleaseItem(kind, base + i * size);
  std::memmove(base + start * size, base + (start + n) * size, (count - start - n) * size);
  const int left = count - n;
  // Only a deletion of more than five items is worth a reallocation; smaller ones just lower the
  // capacity.
  if (left > 0 && n > 5) {
    // A failed shrink keeps the larger block, which still holds every item.
    if (void* shrunk = retxloc(handle, *array, left * size)) *array = shrunk;
  } else if (left == 0) {
    // With nothing left the array becomes null, and a later insertion allocates afresh.
    txfree(*array);
    *array = nullptr;
  }
  *capacity = left;
  return 1;
}

}  // namespace wqrt
