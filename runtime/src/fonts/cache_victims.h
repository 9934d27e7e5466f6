// The eviction order of a named cache, kept beside its chains so that an
// eviction costs a heap pop instead of a scan of every item.
//
// The victim is the item with the smallest use count below 2,147,483,647; of
// equal counts the one in the lower slot, then the one nearer its chain head.
// Items enter a chain at its head and never move, so within a slot nearness
// to the head is the reverse of insertion order: the key (count, slot,
// -sequence) orders the items exactly as the scan over slots and chains meets
// them. Each item has one heap entry holding the count it had when pushed.
// Counts only grow between renumberings, so an entry is at most stale low: a
// stale entry met at the top is pushed again with the item's current count,
// and the first current entry on top is the victim. Renumbering, emptying and
// freeing rebuild or clear the heap.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/font_cache.h"

struct NamedCacheVictims {
  struct Entry {
    int32_t count;
    int32_t slot;
    uint64_t sequence;
    CacheItem* item;
  };
  std::vector<Entry> heap;
};

namespace wqrt::fonts {

// The slot of a name: h = 2h XOR byte (signed) over its bytes, in wrapping
// unsigned arithmetic; a negative h is negated, so the most negative value
// stays itself and lands in slot 0.
int SlotOf(const char* name, int slotCount);

void PushVictim(NamedCache& cache, CacheItem* item, int slot);
// The item to evict, or null when every item holds the largest count. The
// entry stays in place until PopVictim.
CacheItem* PeekVictim(NamedCache& cache);
void PopVictim(NamedCache& cache);
// Rebuilds the order from the chains (after renumbering).
void RebuildVictims(NamedCache& cache);
void ClearVictims(NamedCache& cache);

// The victim as the plain scan over slots and chains finds it (tests compare).
CacheItem* ScanVictim(const NamedCache& cache);

}  // namespace wqrt::fonts
