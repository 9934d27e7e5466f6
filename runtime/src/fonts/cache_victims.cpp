// Eviction order of a named cache (see cache_victims.h).
#include "fonts/cache_victims.h"

#include "runtime/testing/runtime_testing.h"

#include <algorithm>
#include <climits>

namespace wqrt::fonts {
namespace {

using Entry = NamedCacheVictims::Entry;

// std heaps keep the greatest element on top: "greater" here means "evicted later".
bool Later(const Entry& a, const Entry& b) {
  if (a.count != b.count) return a.count > b.count;
  if (a.slot != b.slot) return a.slot > b.slot;
  // The higher sequence is the newer item, nearer the head of its chain, so of two equal items in
  // one slot the older is evicted later.
  return a.sequence < b.sequence;
}

NamedCacheVictims& Victims(NamedCache& cache) {
  if (cache.victims == nullptr) cache.victims = new NamedCacheVictims;
  return *cache.victims;
}

}  // namespace

int SlotOf(const char* name, int slotCount) {
  // For "AB" h goes 65, then 130 XOR 66 = 192; with 100 slots the name falls in slot 92. Zero
  // slots give 0 instead of a division by zero.
  uint32_t h = 0;
  for (const char* p = name; *p != '\0'; ++p)
    h = (h << 1) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  if (static_cast<int32_t>(h) < 0) h = 0u - h;
  return slotCount > 0 ? static_cast<int>(h % static_cast<uint32_t>(slotCount)) : 0;
}

void PushVictim(NamedCache& cache, CacheItem* item, int slot) {
  auto& heap = Victims(cache).heap;
  heap.push_back({item->useCount, slot, item->sequence, item});
  std::push_heap(heap.begin(), heap.end(), Later);
}

CacheItem* PeekVictim(NamedCache& cache) {
  if (cache.victims == nullptr) return nullptr;
  auto& heap = cache.victims->heap;
  // An entry's count is at most the item's real one, so a current entry on top is the true
  // minimum. With entries 1 (really 5) and 3 (current), the first becomes 5 and sinks, and the
  // second is returned.
  while (!heap.empty()) {
    Entry& top = heap.front();
    if (top.count == top.item->useCount) return top.count == INT_MAX ? nullptr : top.item;
    std::pop_heap(heap.begin(), heap.end(), Later);
    // pop_heap has moved the old top to the back, so it is refreshed there; top now refers to
    // another entry.
    heap.back().count = heap.back().item->useCount;
    std::push_heap(heap.begin(), heap.end(), Later);
  }
  return nullptr;
}

// Drops whatever is on top of a heap that must not be empty, so it belongs directly after a
// PeekVictim that returned an item.
void PopVictim(NamedCache& cache) {
  auto& heap = cache.victims->heap;
  std::pop_heap(heap.begin(), heap.end(), Later);
  heap.pop_back();
}

void RebuildVictims(NamedCache& cache) {
  auto& heap = Victims(cache).heap;
  // Renumbering can lower counts, and an entry left too high would hide its item from PeekVictim,
  // so the old entries go.
  heap.clear();
  for (int slot = 0; slot < cache.slotCount; ++slot)
    for (CacheItem* item = cache.slots[slot]; item != nullptr; item = item->next)
      heap.push_back({item->useCount, slot, item->sequence, item});
  std::make_heap(heap.begin(), heap.end(), Later);
}

void ClearVictims(NamedCache& cache) {
  delete cache.victims;
  cache.victims = nullptr;
}

CacheItem* ScanVictim(const NamedCache& cache) {
  CacheItem* victim = nullptr;
  int32_t least = INT_MAX;
  for (int slot = 0; slot < cache.slotCount; ++slot)
    for (CacheItem* item = cache.slots[slot]; item != nullptr; item = item->next)
      if (item->useCount < least) {
        // The strict comparison keeps the first item met among equals, and starting at INT_MAX
        // passes over items with that count.
        least = item->useCount;
        victim = item;
      }
  return victim;
}

}  // namespace wqrt::fonts

namespace wqrt {

CacheItem* NextVictim(int cache) {
  if (WqFontCacheRoot.caches == nullptr || cache < 0 || cache >= WqFontCacheRoot.cacheCount)
    return nullptr;
  return fonts::PeekVictim(WqFontCacheRoot.caches[cache]);
}

CacheItem* ScanNextVictim(int cache) {
  if (WqFontCacheRoot.caches == nullptr || cache < 0 || cache >= WqFontCacheRoot.cacheCount)
    return nullptr;
  return fonts::ScanVictim(WqFontCacheRoot.caches[cache]);
}

}  // namespace wqrt
