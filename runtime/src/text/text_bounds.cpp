// The drawn extent of a WqText: the union of its displayed characters' ink boxes (widened for their
// rules) and line-start bullets along the pen walk, the union of its runs' largest character boxes,
// and the largest ascent and descent of a font named by an attribute record.
#include <algorithm>
#include <cstdlib>

#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// A running union of rectangles, right and bottom inclusive.
struct Extent {
  long long lx = 0x3fffffff, ly = 0x3fffffff, gx = -1073741823, gy = -1073741823;
  bool any = false;
  void Add(long long x, long long y, long long w, long long h) {
    any = true;
    lx = std::min(lx, x), ly = std::min(ly, y);
    gx = std::max(gx, x + w - 1), gy = std::max(gy, y + h - 1);
  }
  void Out(std::int32_t* rect) const {
    if (!any) return;
    rect[0] = static_cast<std::int32_t>(lx), rect[1] = static_cast<std::int32_t>(ly);
    rect[2] = static_cast<std::int32_t>(gx - lx + 1),
    rect[3] = static_cast<std::int32_t>(gy - ly + 1);
  }
};

// The error of a missing text, or of a text that cannot be measured; null when it is measured.
char* Prepared(WqText* text, std::int32_t* rect) {
  if (text == nullptr) return getErrString("The text pointer was null..", nullptr);
  std::fill(rect, rect + 4, 0);
  if (text->count <= 0) return nullptr;
  if (!(text->state & kStateMeasured)) return wqtMeasuredText(text);
  return nullptr;
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API char* getOverallBounder(WqText* text, int first, int count, std::int32_t* rect) {
  if (char* error = Prepared(text, rect)) return error;
  if (text->count <= 0 || text->perchars == nullptr) return nullptr;
  if (first < 0) first = 0;
  const int end = count < 0 ? text->count : std::min(text->count, first + count);
  Extent extent;
  long long px = 0, py = 0;
  RunCursor runs(text, first);
  for (int i = first; i < end; ++i) {
    TxAttr* run = runs.Next();
    const PerChar& c = text->perchars[i];
    if (i > first || first == 0) px += c.off_x + c.tspace_x, py += c.off_y + c.tspace_y;
    if (run->indent != nullptr && wqtHasBullet(text, run, &c, i)) {
      const GEpoint at{static_cast<int>(px + text->anchor.x),
                       static_cast<int>(py + text->anchor.y)};
      std::int32_t b[4];
      wqtBulletRect(text, run, &at, b);
      if (b[2] != 0 && b[3] != 0)
        extent.Add(b[0] - text->anchor.x, b[1] - text->anchor.y, b[2], b[3]);
    }
    if (!(c.flags & kCharHidden)) {
      int x = static_cast<int>(px + c.box_x + c.tdisp_x),
          y = static_cast<int>(py + c.box_y + c.tdisp_y);
      int w = c.box_w, h = c.box_h;
      adjustRectForRuling(run, &c, &x, &y, &w, &h);
      extent.Add(x, y, w, h);
    }
    px += c.tadv_x, py += c.tadv_y;
  }
  extent.Out(rect);
  return nullptr;
}

RT_API char* getMaxBounds(WqText* text, int first, int count, std::int32_t* rect) {
  if (char* error = Prepared(text, rect)) return error;
  if (text->count <= 0) return nullptr;
  int from = 0, to = 0;
  attrSegAtPos(text, first, nullptr, &from);
  attrSegAtPos(text, first + count, nullptr, &to);
  Extent extent;
  for (int r = from; r <= to && r >= 0; ++r) {
    const std::int32_t* b = text->runs[r].max_box;
    extent.Add(b[0], b[1], b[2], b[3]);
  }
  extent.Out(rect);
  return nullptr;
}

RT_API int getTextHeight(const WqTextAttr* attrs, int* ascent, int* descent) {
  if (attrs == nullptr) return 0;
  char* name = nullptr;
  FontRecord* record = nullptr;
  FontMetrics* metrics = nullptr;
  char* error = wqGetFontRecordName(attrs->family, attrs->weight, attrs->slant, &name);
  if (error == nullptr) error = wqGetFontRecord(name, &record);
  if (error == nullptr && (record == nullptr || record->metricsFileCount <= 0))
    error = getErrString("The target metrics filename is null for font name", name);
  if (error == nullptr) error = wqGetTargetMetrics(record->metricsFiles[0], record, &metrics);
  std::free(name);
  if (error != nullptr) {
    freeErrString(error);
    return 0;
  }
  const XCharStruct& b = metrics->font->max_bounds;
  if (ascent != nullptr) *ascent = emToMils(b.ascent, attrs->size);
  if (descent != nullptr) *descent = emToMils(b.descent, attrs->size);
  return 1;
}

}  // extern "C"
