// The record and the X font that show a family at a point size on the screen:
// an X alternate's record serves instead of the family's own, and of a
// record's screen names the one of the asked size, else the nearest below,
// else the nearest above (earlier names win ties); a scalable record forms
// its name at the size and the screen resolution.
#include <cstdlib>
#include <cstring>

#include "fonts/family_items.h"
#include "fonts/font_alloc.h"
#include "fonts/glyph_server.h"
#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"

namespace wqrt::fonts {
namespace {

// Shared by the stack buffer in getXFontStruct and the allocation in wqGetXLFD.
// wqtFormScalableName is not told the size of its buffer, so both rely on this room being enough.
constexpr size_t kFormedRoom = 257;

// The screen name nearest the target: equal, else nearest below, else nearest above.
const char* NearestScreenName(const FontRecord& record, int target) {
  const char* below = nullptr;
  const char* above = nullptr;
  int belowDistance = 0, aboveDistance = 0;
  for (int32_t i = 0; i < record.screenNameCount; ++i) {
    const char* name = record.screenNames[i];
    // Negative means smaller than asked. For target 120, sizes 80 and 130 give -40 and 10, and 80
    // is chosen although 130 is closer, because any size below beats one above.
    const int d = wqtScreenDecipointSize(name) - target;
    if (d == 0) return name;
    // The strict comparison keeps the earlier of two names at the same distance.
    if (d < 0 && (below == nullptr || -d < belowDistance)) {
      below = name;
      belowDistance = -d;
    }
    if (d > 0 && (above == nullptr || d < aboveDistance)) {
      above = name;
      aboveDistance = d;
    }
  }
  // Null when the record has no screen names.
  return below != nullptr ? below : above;
}

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

// Returns null on success, else an error text that the caller frees. `record` is the family's own
// record and `screenRecord` the one whose screen names to use; the first is already set if looking
// up an alternate fails.
RT_API char* wqGetFontRecordForScreen(const char* family, int bold, int italic, int pointSize,
                                      FontRecord** record, FontRecord** screenRecord) {
  *record = nullptr;
  *screenRecord = nullptr;
  if (char* error = FamilyRecord(family, bold, italic, record)) return error;
  FontRecord* own = *record;
  // A plain alternate wins over the large one at any size. The alternate's own alternates are not
  // followed, so two families naming each other cannot loop.
  if (own->xAlternate != nullptr) return FamilyRecord(own->xAlternate, bold, italic, screenRecord);
  // The cutoff itself still uses the family's own record: with a cutoff of 24, size 24 stays and
  // 25 goes to the alternate, provided a glyph server is present.
  if (own->largeXAlternate != nullptr && own->toleranceHighCutoff < pointSize && haveGFSServer())
    return FamilyRecord(own->largeXAlternate, bold, italic, screenRecord);
  *screenRecord = own;
  return nullptr;
}

// Both outputs are written just before the successful return and are left alone on failure.
RT_API int getXFontStruct(const char* family, int pointSize, int bold, int italic, int* scalable,
                          XFontStruct** font) {
  if (family == nullptr || scalable == nullptr || font == nullptr) return 0;
  FontRecord* record = nullptr;
  FontRecord* screen = nullptr;
  if (char* error = wqGetFontRecordForScreen(family, bold, italic, pointSize, &record, &screen)) {
    freeErrString(error);
    return 0;
  }
  if (screen == nullptr || screen->screenNameCount == 0) return 0;
  char formed[kFormedRoom];
  const char* name = nullptr;
  if ((screen->flags & kFontScalable) != 0 && screen->scalableScreenName != nullptr) {
    // The name is formed in a stack buffer, which is enough because it is used before this
    // function returns.
    wqtFormScalableName(screen->scalableScreenName, pointSize, ScreenRes, nullptr, formed);
    name = formed;
  } else {
    // Screen name sizes are in tenths of a point, so 12 points is sought as 120.
    name = NearestScreenName(*screen, 10 * pointSize);
  }
  if (name == nullptr || *name == '\0') return 0;
  FontMetrics* metrics = nullptr;
  // The family's own record is passed even when the name comes from an alternate. A name that
  // cannot be loaded yields the fallback metrics, whose font may be null, hence the test that
  // follows.
  wqGetScreenMetrics(name, record, &metrics);
  if (metrics == nullptr || metrics->font == nullptr) return 0;
  *font = metrics->font;
  *scalable = (screen->flags & kFontScalable) != 0 ? 1 : 0;
  return 1;
}

// Ownership of the result depends on `scalable`: at 1 the name is newly allocated for the caller,
// at 0 it belongs to the font record and must not be freed. Null means that there is no name.
RT_API char* wqGetXLFD(const char* family, int bold, int italic, int pointSize, int* exact,
                       int* scalable) {
  *exact = 0;
  *scalable = 0;
  FontRecord* record = nullptr;
  FontRecord* screen = nullptr;
  if (char* error = wqGetFontRecordForScreen(family, bold, italic, pointSize, &record, &screen)) {
    freeErrString(error);
    return nullptr;
  }
  if (screen == nullptr || screen->screenNameCount == 0) return nullptr;
  if ((screen->flags & kFontScalable) != 0 && screen->scalableScreenName != nullptr) {
    auto* formed = static_cast<char*>(Alloc(kFormedRoom));
    if (formed == nullptr) return nullptr;
    wqtFormScalableName(screen->scalableScreenName, pointSize, ScreenRes, nullptr, formed);
    *exact = 1;
    *scalable = 1;
    return formed;
  }
  const int target = 10 * pointSize;
  // `below` is the largest size under the target and `smallest` the least of all. If nothing is
  // below, the smallest is also the nearest above: sizes 180 and 140 for target 120 give 140.
  char* below = nullptr;
  char* smallest = nullptr;
  int belowSize = 0, smallestSize = 0;
  for (int32_t i = 0; i < screen->screenNameCount; ++i) {
    char* name = screen->screenNames[i];
    const int size = wqtScreenDecipointSize(name);
    // An exact match ends the search, and `exact` stays 0 for any substitute returned after the
    // loop.
    if (size == target) {
      *exact = 1;
      return name;
    }
    if (size < target && (below == nullptr || size > belowSize)) {
      below = name;
      belowSize = size;
    }
    if (smallest == nullptr || size < smallestSize) {
      smallest = name;
      smallestSize = size;
    }
  }
  return below != nullptr ? below : smallest;
}

}  // extern "C"
