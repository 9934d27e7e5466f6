// Typeface names of documents mapped to the families of the font map. The
// families are the items of the font runtime's "FontFamilies" cache; they are
// looked at in place, so a family evicted from the cache counts as unknown
// until it is loaded again.
#include <strings.h>

#include <cstring>
#include <string>

#include "host/default_fonts.h"
#include "runtime/font_cache.h"
#include "runtime/font_families.h"

namespace {

const CacheItem* FindFamily(const char* name) {
  if (name == nullptr || WqFontCacheRoot.caches == nullptr ||
      WqFontCacheRoot.cacheCount <= kFontFamiliesCache)
    return nullptr;
  const NamedCache& families = WqFontCacheRoot.caches[kFontFamiliesCache];
  for (int slot = 0; slot < families.slotCount; ++slot)
    for (const CacheItem* item = families.slots[slot]; item != nullptr; item = item->next)
      if (item->name != nullptr && item->value != nullptr && ::strcasecmp(item->name, name) == 0)
        return item;
  return nullptr;
}

}  // namespace

extern "C" HOST_API char* MapFontFamily(const char* family, int mode, char* out, int size) {
  if (out == nullptr || size <= 0) return out;
  std::string mapped = family != nullptr ? family : "";
  if (const CacheItem* item = FindFamily(family)) {
    mapped = item->name;
    const auto* f = static_cast<const FontFamily*>(item->value);
    if (mode == WQ_MAP_FAMILY_SUITE && f->alias != nullptr)
      if (const CacheItem* target = FindFamily(f->alias)) mapped = target->name;
  }
  const size_t n =
      mapped.size() < static_cast<size_t>(size) ? mapped.size() : static_cast<size_t>(size) - 1;
  std::memcpy(out, mapped.data(), n);
  out[n] = '\0';
  return out;
}
