// Scaled metrics: a family's target metrics at a point size and resolution in
// pixels ("TargetFontMetrics"), characters filled on first use from the source
// metrics. A scaled record keeps a pointer into "TargetMetrics" with that
// cache's eviction counter; a fetch that finds the counter changed takes the
// source again before answering.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fonts/family_items.h"
#include "fonts/font_alloc.h"
#include "fonts/glyph_server.h"
#include "fonts/metrics_record.h"
#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"

namespace wqrt::fonts {
namespace {

// Travels through getItem's last argument from wqGetDpiTargetFontMetrics to getTargetFontMetrics,
// which reads these fields instead of parsing the key. `family` is borrowed from the caller.
struct ScaledRequest {
  int resolution;
  const char* family;
  int bold;
  int italic;
  int size;  // ten-thousandths of a point
};

// Scales the five measures and clamps them to the 16 bits of an XCharStruct; attributes become 0.
XCharStruct ScaleChar(const XCharStruct& c, float points, int resolution) {
  auto px = [&](short v) { return Clamp16(mToPix(v, points, resolution)); };
  return {px(c.lbearing), px(c.rbearing), px(c.width), px(c.ascent), px(c.descent), 0};
}

// The entry of a code inside the font's table, or null outside it.
XCharStruct* TableEntry(int code, XFontStruct* font) {
  // Null tells the callers to answer with min_bounds, which for an X font without a table holds
  // the measures of every character.
  if (font == nullptr || font->per_char == nullptr) return nullptr;
  // A font with max_byte1 of 0 is indexed by the low byte alone, so code 0x141 is looked up as
  // 0x41.
  const unsigned row = font->max_byte1 != 0 ? (unsigned(code) >> 8) & 0xff : 0;
  const unsigned col = unsigned(code) & 0xff;
  if (col < font->min_char_or_byte2 || col > font->max_char_or_byte2) return nullptr;
  if (font->max_byte1 != 0 && (row < font->min_byte1 || row > font->max_byte1)) return nullptr;
  // The table is stored row by row. With columns 0x21 to 0x7e (94 of them) and first row 0x21,
  // code 0x3022 is entry 1 + 94 * 15 = 1411.
  const unsigned cols = font->max_char_or_byte2 - font->min_char_or_byte2 + 1;
  const unsigned firstRow = font->max_byte1 != 0 ? font->min_byte1 : 0;
  return &font->per_char[(col - font->min_char_or_byte2) + cols * (row - firstRow)];
}

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

int copyTargetFontMetrics(const char*, void**, int*, void*) { return 0; }

// Builds a scaled item whose bounds and line measures are ready but whose character table is still
// zero; targetCharStruct fills entries as they are asked for.
RT_API int getTargetFontMetrics(const char*, void** value, int* size, void* argument) {
  *value = nullptr;
  *size = 0;
  const auto* request = static_cast<const ScaledRequest*>(argument);
  if (request == nullptr) return 0;
  FontMetrics* source = nullptr;
  // The error text belongs to this function once returned, and it is freed because a get function
  // reports failure by its result alone.
  if (char* error = FamilyTargetMetrics(request->family, request->bold, request->italic, &source)) {
    freeErrString(error);
    return 0;
  }
  const XFontStruct& from = *source->font;
  // One row of columns 32 to 255 gives 1 * 224 entries. The X bounds are unsigned and a reversed
  // range would wrap around, so the bounds themselves are compared below as well as the product.
  const long entries = long(from.max_byte1 - from.min_byte1 + 1) *
                       long(from.max_char_or_byte2 - from.min_char_or_byte2 + 1);
  if (from.max_byte1 < from.min_byte1 || from.max_char_or_byte2 < from.min_char_or_byte2 ||
      entries <= 0)
    return 0;
  auto* scaled = static_cast<TargetFontMetrics*>(Calloc(1, sizeof(TargetFontMetrics)));
  FontMetrics* own = NewTargetMetrics();
  auto* table = static_cast<XCharStruct*>(Calloc(size_t(entries), sizeof(XCharStruct)));
  char* encoding = Dup(source->encodingName);
  // The allocations are tested together so that one exit releases whatever was obtained. A null
  // encoding counts as a failure just when the source has a name to copy.
  if (scaled == nullptr || own == nullptr || table == nullptr ||
      (encoding == nullptr && source->encodingName != nullptr)) {
    std::free(scaled);
    freeFontMetrics(own);
    std::free(table);
    std::free(encoding);
    return 0;
  }
  // A size of 120000 becomes 12 points.
  const float points = float(request->size) / 10000.0f;
  const int res = request->resolution;
  XFontStruct& to = *own->font;
  // Copies the ranges and the default character, then replaces the pointers, so that freeing the
  // scaled font does not touch the source's table or properties.
  to = from;
  to.ext_data = nullptr;
  to.properties = nullptr;
  to.n_properties = 0;
  // The table is zeroed by Calloc, and a width of 0 is what marks an entry as not yet filled.
  to.per_char = table;
  to.ascent = mToPix(from.ascent, points, res);
  to.descent = mToPix(from.descent, points, res);
  // Scaled now because min_bounds is the answer for codes outside the table, which the fill
  // function is not called for.
  to.min_bounds = ScaleChar(from.min_bounds, points, res);
  to.max_bounds = ScaleChar(from.max_bounds, points, res);
  own->encodingName = encoding;
  own->underlinePosition = mToPix(source->underlinePosition, points, res);
  own->underlineThickness = mToPix(source->underlineThickness, points, res);
  own->xHeight = mToPix(source->xHeight, points, res);
  own->capHeight = source->capHeight;
  own->flags = source->flags;
  *scaled = {
      res, source, own, kickOutCounterValue(kTargetMetricsCache), points, initTargetCharMetrics};
  *value = scaled;
  return 1;
}

// Releases the scaled metrics but not `source`, which belongs to "TargetMetrics".
RT_API void freeTargetFontMetrics(void** value) {
  auto* scaled = static_cast<TargetFontMetrics*>(*value);
  if (scaled != nullptr) freeFontMetrics(scaled->scaled);
  std::free(scaled);
  *value = nullptr;
}

RT_API int wqGetDpiTargetFontMetrics(const char* family, int bold, int italic, int size,
                                     int resolution, TargetFontMetrics** scaled) {
  *scaled = nullptr;
  if (family == nullptr) return 0;
  // A family of up to 255 characters, four integers of up to 11 and four spaces need 304 bytes
  // with the terminator, which fits in 320.
  char key[64 + 256];
  // Everything that changes the result is in the key: "times", size 120000, bold, upright, at 1000
  // gives "times 120000 1 0 1000".
  std::snprintf(key, sizeof key, "%.255s %d %d %d %d", family, size, bold, italic, resolution);
  ScaledRequest request{resolution, family, bold, italic, size};
  void* value = nullptr;
  int bytes = 0;
  if (!getItem(kCacheFetch, kTargetFontMetricsCache, key, &value, &bytes, &request)) return 0;
  auto* found = static_cast<TargetFontMetrics*>(value);
  // A changed counter means that something left "TargetMetrics" since the pointer was taken, so
  // `source` may be gone and must not be read. Characters already filled hold their own numbers
  // and stay as they are.
  if (found->sourceCounter != kickOutCounterValue(kTargetMetricsCache)) {
    FontMetrics* source = nullptr;
    if (char* error = FamilyTargetMetrics(family, bold, italic, &source)) {
      freeErrString(error);
      return 0;  // the counter stays behind, so the next fetch tries again
    }
    // The counter as it stands once the pointer is taken: the fetch may evict too.
    found->sourceCounter = kickOutCounterValue(kTargetMetricsCache);
    found->source = source;
  }
  *scaled = found;
  return 1;
}

RT_API int wqGetTargetFontMetrics(const char* family, int bold, int italic, int size,
                                  TargetFontMetrics** scaled) {
  return wqGetDpiTargetFontMetrics(family, bold, italic, size, 1000, scaled);
}

RT_API int wqGetTargetFontMetrics300(const char* family, int bold, int italic, int size,
                                     TargetFontMetrics** scaled) {
  return wqGetDpiTargetFontMetrics(family, bold, italic, size, 300, scaled);
}

// The fill function that getTargetFontMetrics installs. It depends on `source` being current,
// which the counter check in wqGetDpiTargetFontMetrics sees to at each fetch.
RT_API void initTargetCharMetrics(TargetFontMetrics* scaled, int code, XCharStruct* entry) {
  if (scaled == nullptr || entry == nullptr || scaled->source == nullptr) return;
  // Goes through getCharStruct, so a glyph server font gets its chance to load the character, and
  // a code outside the source yields its min_bounds.
  const XCharStruct* from = getCharStruct(code, scaled->source->font);
  if (from != nullptr) *entry = ScaleChar(*from, scaled->pointSize, scaled->resolution);
}

// The result points into the scaled font and lives no longer than it does.
RT_API XCharStruct* targetCharStruct(int code, TargetFontMetrics* scaled) {
  if (scaled == nullptr || scaled->scaled == nullptr) return nullptr;
  XFontStruct* font = scaled->scaled->font;
  XCharStruct* entry = TableEntry(code, font);
  if (entry == nullptr) return &font->min_bounds;
  // A character whose scaled width really is 0 looks unfilled and is scaled again at each call,
  // with the same result.
  if (entry->width == 0 && scaled->fill != nullptr) scaled->fill(scaled, code, entry);
  return entry;
}

// Returns null for a null font alone; a code without an entry gets min_bounds.
RT_API XCharStruct* getCharStruct(int code, XFontStruct* font) {
  if (font == nullptr) return nullptr;
  XCharStruct* entry = TableEntry(code, font);
  if (entry == nullptr) return &font->min_bounds;
  // A zero width in a glyph server's font is taken as a character not loaded yet.
  if (entry->width == 0 && wqrt::IsGlyphServerFont(font)) wqgfsInitCharStruct();
  return entry;
}

// Either bearing pointer may be null. With a null font the result is 0 and the bearings are left
// unset.
RT_API int scaledCharWid(int code, XFontStruct* font, double pointSize, int* left, int* right) {
  const XCharStruct* c = getCharStruct(code, font);
  if (c == nullptr) return 0;
  if (left != nullptr) *left = mToMils(c->lbearing, pointSize);
  if (right != nullptr) *right = mToMils(c->rbearing, pointSize);
  return mToMils(c->width, pointSize);
}

}  // extern "C"
