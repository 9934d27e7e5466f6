// FontMetrics records: making, sizing and freeing, and the character table of
// target metrics.
#include "fonts/metrics_record.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "fonts/font_alloc.h"

namespace wqrt::fonts {

// Builds and releases the heap records that hold target metrics. A reader takes an empty record
// from NewTargetMetrics, passes its characters to BuildCharTable, and may then call
// FillNoBreakSpace, which needs the finished table. The record owns its font and names until
// freeFontMetrics. If either allocation fails here, both are freed, so no half-made record gets
// out.
FontMetrics* NewTargetMetrics() {
  auto* metrics = static_cast<FontMetrics*>(Calloc(1, sizeof(FontMetrics)));
  auto* font = static_cast<XFontStruct*>(Calloc(1, sizeof(XFontStruct)));
  if (metrics == nullptr || font == nullptr) {
    std::free(metrics);
    std::free(font);
    return nullptr;
  }
  metrics->font = font;
  return metrics;
}

short Clamp16(long value) {
  return static_cast<short>(std::clamp<long>(value, SHRT_MIN, SHRT_MAX));
}

// The table is a dense rectangle of rows by columns, and codes inside it that no character
// supplies stay all zero. With codes 0x2121 and 0x227e there are 2 rows of 94 columns, 188
// entries, and code 0x2221 sits at index 94.
bool BuildCharTable(XFontStruct& font, const std::vector<CharMetrics>& chars) {
  if (chars.empty()) return false;
  unsigned minRow = 255, maxRow = 0, minCol = 255, maxCol = 0;
  for (const CharMetrics& c : chars) {
    const unsigned row = (c.code >> 8) & 0xff;
    const unsigned col = c.code & 0xff;
    minRow = std::min(minRow, row);
    maxRow = std::max(maxRow, row);
    minCol = std::min(minCol, col);
    maxCol = std::max(maxCol, col);
  }
  const size_t cols = maxCol - minCol + 1;
  const size_t entries = (maxRow - minRow + 1) * cols;
  auto* table = static_cast<XCharStruct*>(Calloc(entries, sizeof(XCharStruct)));
  if (table == nullptr) return false;
  // The largest values start at 0, so a maximum never goes negative, even when every left bearing
  // is.
  XCharStruct least{SHRT_MAX, SHRT_MAX, SHRT_MAX, SHRT_MAX, SHRT_MAX, 0};
  XCharStruct most{0, 0, 0, 0, 0, 0};
  for (const CharMetrics& c : chars) {
    const size_t row = ((c.code >> 8) & 0xff) - minRow;
    const size_t col = (c.code & 0xff) - minCol;
    // When a code occurs twice the later box stays in the table, but both boxes count in the
    // bounds.
    table[row * cols + col] = c.box;
    least.lbearing = std::min(least.lbearing, c.box.lbearing);
    least.rbearing = std::min(least.rbearing, c.box.rbearing);
    least.width = std::min(least.width, c.box.width);
    least.ascent = std::min(least.ascent, c.box.ascent);
    least.descent = std::min(least.descent, c.box.descent);
    most.lbearing = std::max(most.lbearing, c.box.lbearing);
    most.rbearing = std::max(most.rbearing, c.box.rbearing);
    most.width = std::max(most.width, c.box.width);
    most.ascent = std::max(most.ascent, c.box.ascent);
    most.descent = std::max(most.descent, c.box.descent);
  }
  // The old table goes only once the new one is complete, so a false return leaves the font as it
  // was.
  std::free(font.per_char);
  font.per_char = table;
  font.min_byte1 = minRow;
  font.max_byte1 = maxRow;
  font.min_char_or_byte2 = minCol;
  font.max_char_or_byte2 = maxCol;
  font.min_bounds = least;
  font.max_bounds = most;
  return true;
}

void FillNoBreakSpace(XFontStruct& font) {
  if (font.per_char == nullptr || font.min_byte1 != 0 || font.max_byte1 != 0 ||
      font.min_char_or_byte2 > 32 || font.max_char_or_byte2 < 160)
    return;
  XCharStruct* row = font.per_char;
  const unsigned first = font.min_char_or_byte2;
  // With a first column of 32 this copies entry 0 to entry 128.
  if (row[160 - first].width == 0) row[160 - first] = row[32 - first];
}

}  // namespace wqrt::fonts

extern "C" {

// Adds fixed weights per part, not sizeof values. A font with one row from 32 to 255 and no names,
// properties or extensions gives 40 + 80 + 12 * 224 = 2808.
RT_API int fontMetricsSize(const FontMetrics* metrics) {
  if (metrics == nullptr) return 0;
  int size = 40;
  if (metrics->encodingName != nullptr) size += int(std::strlen(metrics->encodingName)) + 1;
  if (metrics->secondName != nullptr) size += int(std::strlen(metrics->secondName)) + 1;
  const XFontStruct* font = metrics->font;
  if (font == nullptr) return size;
  size += 80;
  for (const XExtData* ext = font->ext_data; ext != nullptr; ext = ext->next) size += 16;
  size += 8 * font->n_properties;
  if (font->per_char != nullptr)
    size += 12 * int((font->max_byte1 - font->min_byte1 + 1) *
                     (font->max_char_or_byte2 - font->min_char_or_byte2 + 1));
  return size;
}

// The font is released with free, not through Xlib, so it must be a heap record like those of
// NewTargetMetrics.
RT_API void freeFontMetrics(FontMetrics* metrics) {
  if (metrics == nullptr) return;
  if (metrics->font != nullptr) {
    std::free(metrics->font->per_char);
    std::free(metrics->font);
  }
  std::free(metrics->encodingName);
  std::free(metrics->secondName);
  std::free(metrics);
}

}  // extern "C"
