// The list of family names for font menus: every native family of
// "FontFamilies" and the caller's extra names, each once, sorted without
// regard to case. The names pass through the temporary cache "wqFontFams",
// whose items carry the ordinal that places each name; it is emptied after
// every listing. The array and its texts are the caller's (THIMalloc).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fonts/cache_internal.h"
#include "fonts/font_alloc.h"
#include "runtime/font_families.h"
#include "runtime/string_compare.h"

// The allocator whose blocks the caller frees: the host's task blocks, or the filter's heap.
extern "C" __attribute__((weak)) void* THIMalloc(size_t size);

namespace wqrt::fonts {
namespace {

struct FamilyName {
  char* name;
  int32_t ordinal;
};

void* CallerAlloc(size_t size) { return THIMalloc != nullptr ? THIMalloc(size) : Alloc(size); }

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

RT_API int getFontFamilyName(const char* name, void** value, int* size, void* argument) {
  if (name == nullptr) return 0;
  auto* entry = static_cast<FamilyName*>(Alloc(sizeof(FamilyName)));
  char* copy = Dup(name);
  if (entry == nullptr || copy == nullptr) {
    std::free(entry);
    std::free(copy);
    return 0;
  }
  entry->name = copy;
  entry->ordinal = static_cast<int32_t>(reinterpret_cast<intptr_t>(argument));
  *value = entry;
  *size = int(std::strlen(name)) + 9;
  return 1;
}

RT_API int copyFontFamilyName(const char*, void**, int*, void*) { return 0; }

RT_API void freeFontFamilyName(void** value) {
  auto* entry = static_cast<FamilyName*>(*value);
  if (entry != nullptr) std::free(entry->name);
  std::free(entry);
  *value = nullptr;
}

RT_API char** wqListFontFamilies(char** extraNames, int extraCount, int* count) {
  *count = 0;
  static const WqCacheFuncs kFunctions{getFontFamilyName, copyFontFamilyName, freeFontFamilyName};
  const int list = wqGetCache("wqFontFams", &kFunctions);
  if (list == 0 || WqFontCacheRoot.caches == nullptr) return nullptr;
  auto fetch = [list](const char* name, int32_t ordinal) {
    void* value = nullptr;
    int size = 0;
    getItem(kCacheFetch, list, name, &value, &size,
            reinterpret_cast<void*>(static_cast<intptr_t>(ordinal)));
  };

  const NamedCache& families = WqFontCacheRoot.caches[kFontFamiliesCache];
  const int device = wqPrintDevice();
  for (int slot = 0; slot < families.slotCount; ++slot)
    for (const CacheItem* item = families.slots[slot]; item != nullptr; item = item->next) {
      const auto* family = static_cast<const FontFamily*>(item->value);
      if (item->name != nullptr && family != nullptr && nativeFamily(item->name, family, device))
        fetch(item->name, family->ordinal);
    }
  int32_t next = WqFontCacheRoot.caches[kFontFamiliesCache].itemCount + 1;
  for (int i = 0; extraNames != nullptr && i < extraCount; ++i)
    if (extraNames[i] != nullptr) fetch(extraNames[i], next++);

  // One name per ordinal, in ordinal order.
  std::vector<const char*> byOrdinal(size_t(next), nullptr);
  const NamedCache& names = WqFontCacheRoot.caches[list];
  for (int slot = 0; slot < names.slotCount; ++slot)
    for (const CacheItem* item = names.slots[slot]; item != nullptr; item = item->next) {
      const auto* entry = static_cast<const FamilyName*>(item->value);
      if (entry != nullptr && entry->ordinal >= 0 && entry->ordinal < next)
        byOrdinal[size_t(entry->ordinal)] = entry->name;
    }
  std::vector<const char*> ordered;
  for (const char* name : byOrdinal)
    if (name != nullptr) ordered.push_back(name);

  auto** result = static_cast<char**>(CallerAlloc(sizeof(char*) * (ordered.size() + 1)));
  int n = 0;
  for (size_t i = 0; result != nullptr && i < ordered.size(); ++i) {
    const size_t length = std::strlen(ordered[i]) + 1;
    auto* text = static_cast<char*>(CallerAlloc(length));
    if (text == nullptr) continue;
    std::memcpy(text, ordered[i], length);
    result[n++] = text;
  }
  if (result != nullptr) std::qsort(result, size_t(n), sizeof(char*), AStrcmpP);
  emptyCacheList("wqFontFams");
  *count = n;
  return result;
}

}  // extern "C"
