// The root of the font cache: cache 0 (the list of caches) and the making of
// named caches through its get function, limits, eviction counters, emptying
// and freeing. The root's function tables and cache array grow by one entry
// for every cache made; FreeFontCache releases them and resets the root.
#include <cstdlib>
#include <cstring>

#include "fonts/cache_index.h"
#include "fonts/cache_internal.h"
#include "fonts/font_alloc.h"

extern "C" {
// All caches live in this one root. The four tables share one index, the cache number, and
// cacheCount says how many entries are in use. While caches is null, getItem answers 0 for every
// request, so InitRoot must run before the first fetch, and again after FreeFontCache.
RT_API WqFontCache WqFontCacheRoot = {};
}

namespace wqrt::fonts {
namespace {

void InitCache(NamedCache& cache, CacheItem** slots, int limit) {
  // The record lies in memory fresh from Realloc, so every field is reset before any is read, the
  // index pointer included.
  cache = NamedCache{};
  cache.byteLimit = limit;
  cache.slotCount = kSlotsPerCache;
  cache.slots = slots;
}

// Grows the function tables and the cache array to `count` entries.
bool GrowRoot(WqFontCache& root, int count) {
  // Each table is put into the root as soon as it has grown. If a later one fails, the earlier
  // ones are merely longer than cacheCount needs and the root stays usable. Growing may move the
  // cache array, so references to its records do not outlive this call.
  auto grow = [count](auto*& table) {
    using Entry = std::remove_reference_t<decltype(*table)>;
    auto* bigger = static_cast<Entry*>(Realloc(table, sizeof(Entry) * size_t(count)));
    if (bigger == nullptr) return false;
    table = bigger;
    return true;
  };
  return grow(root.getFuncs) && grow(root.freeFuncs) && grow(root.copyFuncs) && grow(root.caches);
}

}  // namespace

int IntOf(const void* value) {
  // A null value gives 0, which callers read as "no cache".
  int n = 0;
  if (value != nullptr) std::memcpy(&n, value, sizeof n);
  return n;
}

// Without functions getCacheList refuses to make a cache, so an unknown name gives 0.
int FindCache(const char* cacheName) { return wqGetCache(cacheName, nullptr); }

void DeleteAllItems(int cacheNo) {
  WqFontCache& root = WqFontCacheRoot;
  NamedCache& cache = root.caches[cacheNo];
  for (int slot = 0; slot < cache.slotCount; ++slot) {
    CacheItem* item = cache.slots[slot];
    cache.slots[slot] = nullptr;
    while (item != nullptr) {
      // Read before the item is freed, since the link is part of it.
      CacheItem* next = item->next;
      std::free(item->name);
      if (item->value != nullptr && root.freeFuncs[cacheNo] != nullptr)
        root.freeFuncs[cacheNo](&item->value);
      std::free(item);
      item = next;
    }
  }
  cache.bytesInUse = 0;
  // The map's views and the heap's pointers refer to the items just freed, so the whole index
  // goes; the next insertion makes a new one.
  DropIndex(root.caches[cacheNo]);
}

}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

// Get function of cache 0: makes a new cache from the record of three functions.
RT_API int getCacheList(const char* name, void** value, int* size, void* argument) {
  const auto* functions = static_cast<const WqCacheFuncs*>(argument);
  *value = nullptr;
  *size = 0;
  WqFontCache& root = WqFontCacheRoot;
  if (functions == nullptr || root.caches == nullptr) return 0;
  auto* slots = static_cast<CacheItem**>(Calloc(kSlotsPerCache, sizeof(CacheItem*)));
  int* number = static_cast<int*>(Alloc(sizeof(int)));
  // Everything that can fail is done before cacheCount rises, so a failure leaves the registered
  // caches as they were.
  if (slots == nullptr || number == nullptr || !GrowRoot(root, root.cacheCount + 1)) {
    std::free(slots);
    std::free(number);
    return 0;
  }
  // The old count becomes the number. Cache 0 already exists, so the first cache made here gets 1,
  // and 0 stays free to mean failure.
  const int n = root.cacheCount++;
  root.getFuncs[n] = functions->get;
  root.copyFuncs[n] = functions->copy;
  root.freeFuncs[n] = functions->free;
  InitCache(root.caches[n], slots, kCacheNoLimit);
  *number = n;
  *value = number;
  *size = sizeof(int);
  return 1;
}

RT_API int copyCacheList(const char*, void**, int*, void*) { return 0; }

RT_API void freeCacheList(void** value) {
  // Frees only the block holding the number; the cache it names is left alone.
  std::free(*value);
  *value = nullptr;
}

}  // extern "C"

bool wqrt::fonts::InitRoot() {
  WqFontCache& root = WqFontCacheRoot;
  auto* slots = static_cast<CacheItem**>(Calloc(kSlotsPerCache, sizeof(CacheItem*)));
  if (slots == nullptr || !GrowRoot(root, 1)) {
    std::free(slots);
    // Releases whichever tables had already grown; with cacheCount still 0 no cache record is
    // visited.
    FreeFontCache();
    return false;
  }
  root.cacheCount = 1;
  // Cache 0 is entered by hand because getCacheList makes caches only when the array already
  // exists.
  root.getFuncs[0] = getCacheList;
  root.copyFuncs[0] = copyCacheList;
  root.freeFuncs[0] = freeCacheList;
  InitCache(root.caches[0], slots, 9000 * kSlotsPerCache);
  return true;
}

extern "C" {

RT_API void FreeFontCache(void) {
  WqFontCache& root = WqFontCacheRoot;
  for (int n = 0; root.caches != nullptr && n < root.cacheCount; ++n) {
    // Needs the freeFuncs table, so the tables are released only after the loop. Items of cache 0
    // hold just numbers, so deleting them first does not disturb the later caches.
    DeleteAllItems(n);
    std::free(root.caches[n].slots);
  }
  std::free(root.caches);
  std::free(root.getFuncs);
  std::free(root.freeFuncs);
  std::free(root.copyFuncs);
  root = WqFontCache{};
}

RT_API int wqGetCache(const char* cacheName, const WqCacheFuncs* functions) {
  void* value = nullptr;
  int size = 0;
  // The functions matter only when the name is new; for a cache already listed, the stored number
  // is returned and they are ignored.
  if (!getItem(kCacheFetch, kCacheList, cacheName, &value, &size,
               const_cast<WqCacheFuncs*>(functions)))
    return 0;
  return IntOf(value);
}

// Null means success; otherwise the caller owns the error text. The value handed out is the item's
// own pointer and stays the cache's, so it is valid only until the item is evicted, replaced or
// emptied.
RT_API char* wqGetCacheItem(const char* cacheName, const char* itemName, void** value, int* size) {
  const int n = FindCache(cacheName);
  if (n == 0) {
    if (value != nullptr) *value = nullptr;
    return getErrString("Could not find cache named", cacheName);
  }
  if (!getItem(kCacheFetch, n, itemName, value, size, nullptr))
    return getErrString("Lookup failed for cache item named", itemName);
  return nullptr;
}

RT_API int wqLoadCacheItem(const char* cacheName, const char* itemName, void* value, int size) {
  const int n = FindCache(cacheName);
  if (n == 0) return 0;
  // getItem takes the value and size to store through pointers, so the addresses of the local
  // parameters are passed and the caller's variables stay unchanged.
  return getItem(kCacheStore, n, itemName, &value, &size, nullptr);
}

RT_API void setCacheLimit(WqFontCache* root, int cache, int limit) {
  if (root == nullptr || root->caches == nullptr || cache < 0 || cache >= root->cacheCount) return;
  // A lower limit evicts nothing at once: getItem removes at most one item before each insertion,
  // when bytesInUse has reached the limit. The eviction counter restarts, so it counts from the
  // latest change of limit.
  root->caches[cache].byteLimit = limit;
  root->caches[cache].evictionCounter = 0;
}

RT_API void setFontCacheLimit(int cache, int limit) {
  setCacheLimit(&WqFontCacheRoot, cache, limit);
}

RT_API int kickOutCounterValue(int cache) {
  const WqFontCache& root = WqFontCacheRoot;
  if (root.caches == nullptr || cache < 0 || cache >= root.cacheCount) return 0;
  return root.caches[cache].evictionCounter;
}

}  // extern "C"
