// The start of the font runtime: the caches in their fixed order with their
// limits, the base font set, then the font map file.
#include <iterator>

#include "fonts/cache_internal.h"
#include "fonts/item_functions.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_records.h"
#include "runtime/font_units.h"

namespace wqrt::fonts {
namespace {

// Creates the fixed caches from one table, fills in the base set names, and then reads the font
// map file. The caches must come first because limits in the map replace those given here. A table
// row carries the name, the item functions and the limit of one cache, and its position decides
// the number the cache must get.
struct CacheSpec {
  const char* name;
  WqCacheFuncs functions;
  int bytesPerSlot;  // 0: no limit
};

// Caches 1 to 14, in the order (and so with the numbers) of WqCacheNumber.
const CacheSpec kCaches[] = {
    {"TargetMetrics", {getTargetMetrics, copyTargetMetrics, freeTargetMetrics}, 9000},
    {"ScreenMetrics", {getScreenMetrics, copyScreenMetrics, freeScreenMetrics}, 9000},
    {"ScreenFontMetrics", {getScreenFontMetrics, copyScreenFontMetrics, freeScreenFontMetrics}, 0},
    {"TargetFontMetrics", {getTargetFontMetrics, copyTargetFontMetrics, freeTargetFontMetrics}, 0},
    {"Letterforms", {getLetterform, copyLetterform, freeLetterform}, 2000},
    {"FontFamilies", {getFontFamily, copyFontFamily, freeFontFamily}, 500},
    {"FontRecords", {getFontRecord, copyFontRecord, freeFontRecord}, 2000},
    {"FontEncoding", {getEncoding, copyEncoding, freeEncoding}, 0},
    {"ISOLatin1Encoding", kEncodingPairFuncs, 0},
    {"FontSpecific", kEncodingPairFuncs, 0},
    {"WqDingbatsEncoding", kEncodingPairFuncs, 0},
    {"AdobeStandardEncoding", kEncodingPairFuncs, 0},
    {"ReferenceCells",
     {getReferenceCellStruct, copyReferenceCellStruct, freeReferenceCellStruct},
     0},
    {"wqBaseSetNames", {getTrivialItem, copyTrivialItem, freeTrivialItem}, 0},
};
// The last cache number equals the count of rows, so a row added or removed without its number
// stops the build.
static_assert(std::size(kCaches) == kBaseSetNamesCache);

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

RT_API int ScreenRes = 75;
RT_API int TargetRes = 300;

RT_API int initFontCache(void) {
  if (WqFontCacheRoot.caches != nullptr) return 1;  // built once for the process
  if (!InitRoot()) return 0;
  int expected = kTargetMetricsCache;
  for (const CacheSpec& spec : kCaches) {
    const int n = wqGetCache(spec.name, &spec.functions);
    // Other code addresses these caches by constant, so a number that differs from the row's
    // position ends the start. The caches are freed, since leaving them would make the next call
    // return 1 above.
    if (n != expected++) {
      FreeFontCache();
      return 0;
    }
    // A row with 500 bytes per slot gets a limit of 500 times kSlotsPerCache for the whole cache.
    setFontCacheLimit(n,
                      spec.bytesPerSlot > 0 ? spec.bytesPerSlot * kSlotsPerCache : kCacheNoLimit);
  }
  if (!cacheBaseFontSetNames(kBaseSetNamesCache)) {
    FreeFontCache();
    return 0;
  }
  return 1;
}

RT_API int initFonts(int* result) {
  if (result != nullptr) *result = 0;
  if (!initFontCache()) return 0;
  int ignored = 0;
  // This also sets ScreenRes and TargetRes, to 75 and 300, once the file has been read.
  return updateFontTable("fontmap.dir", &ScreenRes, &TargetRes, &ignored);
}

RT_API int wqtInitFonts(int* result) {
  wqtInitMilTables();
  return initFonts(result);
}

}  // extern "C"
