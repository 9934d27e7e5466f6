// The view record (object type 8): the saved state of a sheet window.
//
// A view is a fixed header followed by its visible spans, {i32 start; i32 end}
// each, the row spans first and then the column spans; the record grows by one
// span entry per span. A view owns its name reference, its two growable arrays,
// its position cache, its page-break lists and its object positions. The
// named-views work owns the operations on this record and extends it here.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSView {
  SSCoord topLeft;
  SSCoord openCell;
  uint8_t defColWidth;
  int16_t defRowHeight;
  uint8_t colWidths[702];   // 255 = the default width
  int16_t lastWidthColumn;  // the highest column with a width of its own
  int32_t sheet;
  int32_t rowHeights;  // array of {u16 row; u16 height; i16 mark}
  uint16_t titleRowCount;
  uint16_t titleRows[10];
  uint16_t titleColCount;
  uint16_t titleCols[10];
  int32_t name;        // shared string id
  int32_t pageBreaks;  // array of i32 manual page breaks
  uint32_t viewFlags;
  int16_t rowSpanCount;
  int16_t colSpanCount;
  uint16_t* rowPageBreaks;
  uint16_t* colPageBreaks;
  uint16_t rowPageBreakCount;
  uint16_t colPageBreakCount;
  void* positionCache;
  int32_t objPosCount;
  void* objPositions;
  uint32_t cacheFlags;
  int32_t objPosHint;  // the object-position entry found last; memory only, a search start
};

// One entry of a view's row-height list, sorted by row: an entry exists
// where the height differs from the view's default or the mark is set.
struct SSRowHeight {
  uint16_t row;
  uint16_t height;  // points
  int16_t mark;     // non-zero: the height was set explicitly
};
static_assert(sizeof(SSRowHeight) == 6);

// Bits of SSView::viewFlags.
inline constexpr uint32_t kPropagateWidths = 1u << 1;
inline constexpr uint32_t kPropagateHeights = 1u << 2;
inline constexpr uint32_t kPropagateBreaks = 1u << 3;
inline constexpr uint32_t kViewHiddenFromTabs = 1u << 4;
inline constexpr uint32_t kViewNotWritten = 1u << 5;  // a temporary view, never saved

// Bits of SSView::cacheFlags.
inline constexpr uint32_t kViewRowPosDamaged = 1u << 0;  // row blocks of the position cache
inline constexpr uint32_t kViewColPosDamaged = 1u << 1;  // column blocks
inline constexpr uint32_t kViewObjsStale = 1u << 2;      // object rectangles must be laid out again

// The spans follow the header: row spans first, then column spans.
inline int32_t* ViewSpans(SSView* view) { return reinterpret_cast<int32_t*>(view + 1); }
// The record's size with its spans.
inline int32_t getViewSize(const SSView* view) {
  return static_cast<int32_t>(sizeof(SSView)) + 8 * (view->rowSpanCount + view->colSpanCount);
}

}  // namespace gridwork
