// Internals of the font cache shared by its files.
#pragma once

#include "runtime/font_cache.h"

namespace wqrt::fonts {

constexpr int kSlotsPerCache = 256;

// Builds the root with cache 0 alone; false without memory (the root stays empty).
bool InitRoot();
// Deletes every item of a cache (names freed, values released) and empties its slots.
void DeleteAllItems(int cacheNo);
// The number of a cache found by a fetch on cache 0 without functions, or 0.
int FindCache(const char* cacheName);
// The integer of a 4-byte item value.
int IntOf(const void* value);

}  // namespace wqrt::fonts
