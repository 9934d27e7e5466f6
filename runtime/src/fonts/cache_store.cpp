// getItem: fetch with loading, store and look-up in one named cache, with the
// use counts and the eviction of the least-used item before an insertion into
// a cache at or above its byte limit.
//
// A failed load stays as an item without value (use count 0): later fetches of
// that name fail at once, and such items are the first to go.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "fonts/cache_index.h"
#include "fonts/cache_internal.h"
#include "fonts/font_alloc.h"

namespace wqrt::fonts {
namespace {

void Release(int cacheNo, CacheItem* item) {
  WqCacheFreeFunc release = WqFontCacheRoot.freeFuncs[cacheNo];
  if (item->value != nullptr && release != nullptr) release(&item->value);
  item->value = nullptr;
}

// Renumbers the cache 0, 1, 2, ... in slot and chain order; the used item is
// numbered last of all.
void Renumber(NamedCache& cache, CacheItem* used) {
  int32_t n = 0;
  for (int slot = 0; slot < cache.slotCount; ++slot)
    for (CacheItem* item = cache.slots[slot]; item != nullptr; item = item->next)
      item->useCount = n++;
  used->useCount = n;
  RebuildVictims(cache);
}

void CountUse(NamedCache& cache, CacheItem* item) {
  if (item->useCount < INT_MAX)
    ++item->useCount;
  else
    Renumber(cache, item);
}

void EvictOne(int cacheNo, NamedCache& cache) {
  CacheItem* victim = PeekVictim(cache);
  if (victim == nullptr) return;
  RemoveItem(cache, victim, SlotOf(victim->name, cache.slotCount));
  Release(cacheNo, victim);
  cache.bytesInUse -= victim->size;
  ++cache.evictionCounter;
  std::free(victim->name);
  std::free(victim);
}

// The cache of a number. Item functions may make caches (and so move the
// cache array), so the record is looked up again after every call of one.
NamedCache& CacheOf(int cacheNo) { return WqFontCacheRoot.caches[cacheNo]; }

// Replaces the item's value by the copy of the caller's.
void Store(int cacheNo, CacheItem* item, void* callerValue, int callerSize) {
  Release(cacheNo, item);
  CacheOf(cacheNo).bytesInUse -= item->size;
  int size = callerSize;
  WqCacheCopyFunc copy = WqFontCacheRoot.copyFuncs[cacheNo];
  if (copy != nullptr) copy(item->name, &item->value, &size, callerValue);
  CacheOf(cacheNo).bytesInUse += size;
  item->size = size;
}

int Get(int mode, int cacheNo, const char* name, void** value, int* size, void* argument) {
  WqFontCache& root = WqFontCacheRoot;
  if (name == nullptr || root.caches == nullptr || cacheNo < 0 || cacheNo >= root.cacheCount)
    return 0;
  NamedCache& cache = CacheOf(cacheNo);
  CacheItem* item = FindItem(cache, name);

  void* callerValue = value != nullptr ? *value : nullptr;
  const int callerSize = size != nullptr ? *size : 0;
  if (item != nullptr) {
    if (mode == kCacheStore) {
      Store(cacheNo, item, callerValue, callerSize);
    } else {
      if (item->value == nullptr) return 0;
      if (value != nullptr) *value = item->value;
      if (size != nullptr) *size = item->size;
    }
    CountUse(CacheOf(cacheNo), item);
    return 1;
  }
  if (mode != kCacheFetch && mode != kCacheStore) {
    if (value != nullptr) *value = nullptr;
    if (size != nullptr) *size = 0;
    return 0;
  }

  if (cache.bytesInUse >= cache.byteLimit) EvictOne(cacheNo, cache);
  item = static_cast<CacheItem*>(Calloc(1, sizeof(CacheItem)));
  char* key = Dup(name);
  if (item == nullptr || key == nullptr) {
    std::free(item);
    std::free(key);
    return 0;
  }
  item->name = key;
  item->sequence = cache.nextSequence++;
  try {
    AddItem(cache, item, SlotOf(name, cache.slotCount));
  } catch (const std::bad_alloc&) {
    std::free(key);
    std::free(item);
    return 0;
  }

  if (mode == kCacheStore) {
    Store(cacheNo, item, callerValue, callerSize);
  } else {
    WqCacheGetFunc get = root.getFuncs[cacheNo];
    int made = 0;
    if (get == nullptr || get(item->name, &item->value, &made, argument) == 0) {
      Release(cacheNo, item);  // a get that failed keeps nothing
      return 0;
    }
    item->size = made;
    CacheOf(cacheNo).bytesInUse += made;
    if (value != nullptr) *value = item->value;
    if (size != nullptr) *size = made;
  }
  NamedCache& after = CacheOf(cacheNo);
  ++after.itemCount;
  CountUse(after, item);
  return 1;
}

}  // namespace
}  // namespace wqrt::fonts

extern "C" {

RT_API int getItem(int mode, int cache, const char* name, void** value, int* size, void* argument) {
  try {
    return wqrt::fonts::Get(mode, cache, name, value, size, argument);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // extern "C"
