// Index of a named cache: look-up map and eviction order (see cache_index.h).
#include "fonts/cache_index.h"

#include <algorithm>
#include <climits>

#include "runtime/testing/runtime_testing.h"

namespace wqrt::fonts {
namespace {

using Entry = NamedCacheIndex::Entry;

// std heaps keep the greatest element on top: "greater" here means "evicted later".
bool Later(const Entry& a, const Entry& b) {
  if (a.count != b.count) return a.count > b.count;
  if (a.slot != b.slot) return a.slot > b.slot;
  // The higher sequence was inserted later and sits nearer the chain head, so it leaves first: of
  // sequences 7 and 9 with equal count and slot, 9 goes before 7.
  return a.sequence < b.sequence;
}

NamedCacheIndex& IndexOf(NamedCache& cache) {
  // Made on first need, and again after DropIndex has set the pointer to null.
  if (cache.index == nullptr) cache.index = new NamedCacheIndex;
  return *cache.index;
}

}  // namespace

int SlotOf(const char* name, int slotCount) {
  uint32_t h = 0;
  for (const char* p = name; *p != '\0'; ++p)
    h = (h << 1) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  // The byte 0xE9 alone counts as -23, so h is negative and becomes 23, which is slot 23 of 256.
  if (static_cast<int32_t>(h) < 0) h = 0u - h;
  return slotCount > 0 ? static_cast<int>(h % static_cast<uint32_t>(slotCount)) : 0;
}

CacheItem* FindItem(const NamedCache& cache, const char* name) {
  if (cache.index == nullptr) return nullptr;
  const auto found = cache.index->byName.find(name);
  return found != cache.index->byName.end() ? found->second : nullptr;
}

void AddItem(NamedCache& cache, CacheItem* item, int slot) {
  NamedCacheIndex& index = IndexOf(cache);
  // Room is made first so that push_back cannot throw once the name is in the map. The name must
  // not be in the cache yet, since emplace would keep the older item.
  index.heap.reserve(index.heap.size() + 1);
  index.byName.emplace(item->name, item);  // may throw: nothing is linked yet
  index.heap.push_back({item->useCount, slot, item->sequence, item});
  std::push_heap(index.heap.begin(), index.heap.end(), Later);
  item->prev = nullptr;
  item->next = cache.slots[slot];
  if (item->next != nullptr) item->next->prev = item;
  cache.slots[slot] = item;
}

// The slot must be the one the item was added under, because removing a chain head rewrites that
// slot. The item's name must still be allocated, as the map reads it to find the entry.
void RemoveItem(NamedCache& cache, CacheItem* item, int slot) {
  if (item->prev != nullptr)
    item->prev->next = item->next;
  else
    cache.slots[slot] = item->next;
  if (item->next != nullptr) item->next->prev = item->prev;
  NamedCacheIndex& index = IndexOf(cache);
  index.byName.erase(item->name);
  // Only the victim on top of the heap is ever removed singly.
  if (!index.heap.empty() && index.heap.front().item == item) {
    std::pop_heap(index.heap.begin(), index.heap.end(), Later);
    index.heap.pop_back();
  }
}

CacheItem* PeekVictim(NamedCache& cache) {
  if (cache.index == nullptr) return nullptr;
  auto& heap = cache.index->heap;
  while (!heap.empty()) {
    Entry& top = heap.front();
    // Entries are never higher than their items' real counts, so a current entry on top is a true
    // minimum; if it is INT_MAX, no item can be lower.
    if (top.count == top.item->useCount) return top.count == INT_MAX ? nullptr : top.item;
    // The count may change only after pop_heap has moved the entry to the back, or the heap order
    // would break. An entry pushed at 0 whose item now has 3 goes back in as 3, and one at 1 comes
    // to the top.
    std::pop_heap(heap.begin(), heap.end(), Later);
    heap.back().count = heap.back().item->useCount;
    std::push_heap(heap.begin(), heap.end(), Later);
  }
  return nullptr;
}

void RebuildVictims(NamedCache& cache) {
  auto& heap = IndexOf(cache).heap;
  // Renumbering lowers counts, which would leave old entries too high for PeekVictim to correct,
  // so none is kept.
  heap.clear();
  for (int slot = 0; slot < cache.slotCount; ++slot)
    for (CacheItem* item = cache.slots[slot]; item != nullptr; item = item->next)
      heap.push_back({item->useCount, slot, item->sequence, item});
  std::make_heap(heap.begin(), heap.end(), Later);
}

void DropIndex(NamedCache& cache) {
  delete cache.index;
  cache.index = nullptr;
}

CacheItem* ScanVictim(const NamedCache& cache) {
  CacheItem* victim = nullptr;
  int32_t least = INT_MAX;
  for (int slot = 0; slot < cache.slotCount; ++slot)
    for (CacheItem* item = cache.slots[slot]; item != nullptr; item = item->next)
      if (item->useCount < least) {
        // The strict comparison keeps the first item met among equals and passes over items at
        // INT_MAX.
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
  // This may reorder stale heap entries but removes no item.
  return fonts::PeekVictim(WqFontCacheRoot.caches[cache]);
}

CacheItem* ScanNextVictim(int cache) {
  if (WqFontCacheRoot.caches == nullptr || cache < 0 || cache >= WqFontCacheRoot.cacheCount)
    return nullptr;
  return fonts::ScanVictim(WqFontCacheRoot.caches[cache]);
}

}  // namespace wqrt
