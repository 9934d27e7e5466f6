// Emptying, listing and sizing named caches; the error strings and the small
// item kinds (4-byte integers, texts) of the font runtime.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fonts/cache_internal.h"
#include "fonts/font_alloc.h"

using namespace wqrt::fonts;

extern "C" {

// The cache itself stays registered with its number, functions and byte limit; 0 means that the
// name gave no cache.
RT_API int emptyCacheList(const char* cacheName) {
  const int n = FindCache(cacheName);
  if (n == 0) return 0;
  DeleteAllItems(n);
  return 1;
}

RT_API int dumpCachelistNames(const char* cacheName, char** text, int* count) {
  *text = nullptr;
  *count = 0;
  const int n = FindCache(cacheName);
  if (n == 0) return 0;
  const NamedCache& cache = WqFontCacheRoot.caches[n];
  std::string names;
  int items = 0;
  // Names come in slot order and, within a slot, newest first, each ended by a newline: "a" (slot
  // 97) and "b" (slot 98) give "a\nb\n" and a count of 2. Items whose load failed are listed too.
  for (int slot = 0; slot < cache.slotCount; ++slot)
    for (const CacheItem* item = cache.slots[slot]; item != nullptr; item = item->next) {
      ++items;
      if (item->name != nullptr) (names += item->name) += '\n';
    }
  if (items == 0) return 0;
  *text = DupN(names.data(), names.size());
  if (*text == nullptr) return 0;
  *count = items;
  return 1;
}

RT_API void freeCacheNameList(char* text) { std::free(text); }

RT_API int sizeCache(void) {
  const WqFontCache& root = WqFontCacheRoot;
  int total = 0;
  // Cache 0 is included, and caches numbered above kReferenceCellsCache are left out of the sum.
  for (int n = 0; root.caches != nullptr && n < root.cacheCount && n <= kReferenceCellsCache; ++n)
    total += root.caches[n].bytesInUse;
  return total;
}

// Only the message is translated; the detail is appended as given, after ": ". The caller releases
// the text with freeErrString.
RT_API char* getErrString(const char* message, const char* detail) {
  if (message == nullptr || *message == '\0') return nullptr;
  std::string text = Translate(message);
  if (detail != nullptr && *detail != '\0') (text += ": ") += detail;
  text += '\n';
  return DupN(text.data(), text.size());
}

RT_API void freeErrString(char* text) { std::free(text); }

// The caller owns the new block; on failure neither *value nor *size is written.
RT_API int writeIntegerType(void** value, int integer, int* size) {
  if (value == nullptr) return 0;
  int* block = static_cast<int*>(Alloc(sizeof(int)));
  if (block == nullptr) return 0;
  *block = integer;
  *value = block;
  if (size != nullptr) *size = sizeof(int);
  return 1;
}

RT_API int writeCharStrType(void** value, const char* text, int* size) {
  if (value == nullptr || text == nullptr) return 0;
  char* copy = Dup(text);
  if (copy == nullptr) return 0;
  *value = copy;
  // The size includes the terminating zero, so "abc" gives 4.
  if (size != nullptr) *size = int(std::strlen(text)) + 1;
  return 1;
}

RT_API int getTrivialItem(const char*, void** value, int* size, void*) {
  // The item gets a real block holding 0, because getItem treats an item with a null value as a
  // failed load.
  return value != nullptr ? writeIntegerType(value, 0, size) : 0;
}

RT_API int copyTrivialItem(const char*, void**, int*, void*) { return 0; }

// Setting the pointer to null makes a second call harmless, as free accepts null.
RT_API void freeTrivialItem(void** value) {
  std::free(*value);
  *value = nullptr;
}

}  // extern "C"
