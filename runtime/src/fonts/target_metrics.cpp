// Target metrics: the get function of "TargetMetrics" (AFM, tagged files,
// "BBox" cell metrics and the glyph font server), its accessor, and the
// family's font in thousandths of an em.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fonts/family_items.h"
#include "fonts/glyph_server.h"
#include "fonts/metrics_record.h"
#include "fonts/record_fields.h"
#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"

namespace wqrt::fonts {
namespace {

// "BBox ( w , bw , bh , x , y  up ut xh ) ": one box for every character.
int GetCellFontMetrics(const char* name, void** value, int* size, const FontRecord* record) {
  // These stand for whatever the name leaves out, since sscanf stops at the first number it cannot
  // read and leaves the rest untouched.
  int w = 1000, bw = 1000, bh = 1000, x = 0, y = 0, up = -150, ut = 50, xh = 450;
  // The caller has checked the four-letter prefix skipped here. "BBox ( 600 , 600 , 1000 , 0 ,
  // -200 )" sets the first five and keeps -150, 50 and 450 for the last three.
  std::sscanf(name + 4, " ( %d , %d , %d , %d , %d  %d %d %d ) ", &w, &bw, &bh, &x, &y, &up, &ut,
              &xh);
  FontMetrics* metrics = NewTargetMetrics();
  if (metrics == nullptr) return 0;
  XFontStruct& font = *metrics->font;
  XFontStruct* screen = nullptr;
  int scalable = 0;
  // The cell covers the same codes as the family's regular screen font at 12 points. Without a
  // record or such a font it covers one byte, 0 to 255.
  if (record != nullptr && record->family != nullptr &&
      getXFontStruct(record->family, 12, 0, 0, &scalable, &screen) && screen != nullptr) {
    font.min_byte1 = screen->min_byte1;
    font.max_byte1 = screen->max_byte1;
    font.min_char_or_byte2 = screen->min_char_or_byte2;
    font.max_char_or_byte2 = screen->max_char_or_byte2;
  } else {
    font.min_char_or_byte2 = 0;
    font.max_char_or_byte2 = 255;
  }
  // The corner and size of the box become X bearings: with x 0, y -200, width 600 and height 1000,
  // the right bearing is 600, the ascent 800 and the descent 200. Sums are made in long so that
  // they are clamped rather than overflow.
  const XCharStruct box{
      Clamp16(x), Clamp16(long(x) + bw), Clamp16(w), Clamp16(long(y) + bh), Clamp16(-long(y)), 0};
  // Equal bounds describe a font of identical characters; where there is no table, getCharStruct
  // answers min_bounds for every code.
  font.min_bounds = box;
  font.max_bounds = box;
  font.ascent = box.ascent;
  font.descent = box.descent;
  metrics->underlinePosition = up;
  metrics->underlineThickness = ut;
  metrics->xHeight = xh;
  *value = metrics;
  *size = fontMetricsSize(metrics);
  return 1;
}

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

int copyTargetMetrics(const char*, void**, int*, void*) { return 0; }

// `argument` is the font record the metrics are wanted for and may be null; the file readers then
// get no encoding.
RT_API int getTargetMetrics(const char* name, void** value, int* size, void* argument) {
  const auto* record = static_cast<const FontRecord*>(argument);
  *value = nullptr;
  *size = 0;
  if (name == nullptr) return 0;
  // This comes before any test of the name: for a glyph server record the font opened is its first
  // metrics file, whatever `name` says.
  if (record != nullptr && (record->flags & kFontGlyphServer) != 0) {
    if (record->metricsFileCount == 0) return 0;
    XFontStruct* font =
        wqgfsOpenFont(record->metricsFiles[0], TargetRes, 200, const_cast<FontRecord*>(record));
    if (font == nullptr) return 0;
    FontMetrics* metrics = NewTargetMetrics();
    if (metrics == nullptr) return 0;
    // The font that came with the new metrics is released before the server's takes its place, or
    // it would be lost.
    std::free(metrics->font);
    metrics->font = font;
    // These four values are fixed for glyph server fonts and not measured from the font.
    metrics->underlinePosition = -150;
    metrics->underlineThickness = 50;
    metrics->xHeight = 450;
    metrics->capHeight = 650;
    metrics->encodingName = strdup("ISOLatin1Encoding");
    *value = metrics;
    *size = fontMetricsSize(metrics);
    return 1;
  }
  // The prefix is tested before the suffixes, so a cell name is not taken for a file.
  if (std::strncmp(name, "BBox", 4) == 0) return GetCellFontMetrics(name, value, size, record);
  FontMetrics* metrics = nullptr;
  int made = 0;
  int read = 0;
  // AFM metrics are read with the record's encoding file, TFM metrics with its encoding name. A
  // name with neither suffix leaves `read` at 0 and fails below.
  if (HasSuffix(name, ".afm"))
    read = getAfmMetrics(name, &metrics, &made, record != nullptr ? record->encodingFile : nullptr);
  else if (HasSuffix(name, ".tfm"))
    read = getTfmMetrics(name, &metrics, &made, record != nullptr ? record->encodingName : nullptr);
  if (!read) return 0;
  *value = metrics;
  *size = made;
  return 1;
}

RT_API void freeTargetMetrics(void** value) {
  freeFontMetrics(static_cast<FontMetrics*>(*value));
  *value = nullptr;
}

// The metrics handed out belong to the cache and can be evicted, so a holder must watch the
// cache's counter as the scaled metrics do. A failure sets the output to null and returns an error
// text for the caller to free.
RT_API char* wqGetTargetMetrics(const char* metricsFile, FontRecord* record,
                                FontMetrics** metrics) {
  void* value = nullptr;
  int size = 0;
  if (getItem(kCacheFetch, kTargetMetricsCache, metricsFile, &value, &size, record)) {
    *metrics = static_cast<FontMetrics*>(value);
    return nullptr;
  }
  *metrics = nullptr;
  return getErrString("Could not find target metrics file named", metricsFile);
}

RT_API int getPFontStruct(const char* family, int bold, int italic, XFontStruct** font) {
  *font = nullptr;
  FontMetrics* metrics = nullptr;
  // The error text is dropped at once; whether `metrics` was set decides the result.
  freeErrString(FamilyTargetMetrics(family, bold, italic, &metrics));
  if (metrics == nullptr) return 0;
  *font = metrics->font;
  return 1;
}

}  // extern "C"
