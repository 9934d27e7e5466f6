// The index of a named cache, kept beside its slot chains: a map from name to
// item for look-ups, and the eviction order, so that neither a fetch nor an
// eviction walks a chain. Slots keep their meaning (the order in which the
// listing, emptying and the eviction rule meet items); the slot function is
// weak for names that share their last characters, so chains of a few slots
// can grow long, which is why they are not searched.
//
// Eviction order: the victim is the item with the smallest use count below
// 2,147,483,647; of equal counts the one in the lower slot, then the one
// nearer its chain head. Items enter a chain at its head and never move, so
// within a slot nearness to the head is the reverse of insertion order: the
// key (count, slot, -sequence) orders the items exactly as the scan over slots
// and chains meets them. Each item has one heap entry holding the count it
// had when pushed. Counts only grow between renumberings, so an entry is at
// most stale low: a stale entry met at the top is pushed again with the item's
// current count, and the first current entry on top is the victim.
// Renumbering rebuilds the heap; emptying and freeing drop the index.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/font_cache.h"

struct NamedCacheIndex {
  struct Entry {
    int32_t count;
    int32_t slot;
    uint64_t sequence;
    CacheItem* item;
  };
  std::vector<Entry> heap;
  std::unordered_map<std::string_view, CacheItem*> byName;  // views of the items' own names
};

namespace wqrt::fonts {

// The slot of a name: h = 2h XOR byte (signed) over its bytes, in wrapping
// unsigned arithmetic; a negative h is negated, so the most negative value
// stays itself and lands in slot 0.
int SlotOf(const char* name, int slotCount);

CacheItem* FindItem(const NamedCache& cache, const char* name);
// Puts a new item at the head of its slot's chain and into the index. May throw
// std::bad_alloc, leaving the cache as it was.
void AddItem(NamedCache& cache, CacheItem* item, int slot);
// Takes the item out of its chain and the index (the item itself stays the caller's).
void RemoveItem(NamedCache& cache, CacheItem* item, int slot);

// The item to evict, or null when every item holds the largest count.
CacheItem* PeekVictim(NamedCache& cache);
// Rebuilds the eviction order from the chains (after renumbering).
void RebuildVictims(NamedCache& cache);
void DropIndex(NamedCache& cache);

// The victim as the plain scan over slots and chains finds it (tests compare).
CacheItem* ScanVictim(const NamedCache& cache);

}  // namespace wqrt::fonts
