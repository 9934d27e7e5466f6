// Reading a chart group's cells (chart_values.h).
#include "objects/chart_values.h"

#include <string>

#include "formula/eval/value_access.h"
#include "formula/typed_values.h"
#include "model/cell_store.h"
#include "model/formats/date_texts.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "objects/chart_defs.h"
#include "objects/chart_labels.h"
#include "objects/chart_record.h"
#include "objects/display_calls.h"

namespace gridwork {
namespace {

// Visits every cell of the range in the engine's order with its running
// element index.
template <typename Visit>
void eachCell(const SSRange& r, Visit visit) {
  // The index advances for every cell, also for those the visitor leaves out, so gaps keep their
  // place. A range of two rows and three columns on one sheet numbers the first row 0 to 2 and the
  // second 3 to 5.
  int32_t at = 0;
  for (int s = r.firstSheet; s <= r.lastSheet; ++s)
    for (int32_t row = r.firstRow; row <= r.lastRow; ++row)
      for (int col = r.firstColumn; col <= r.lastColumn; ++col) visit(s, row, col, at++);
}

int32_t cellCount(SSContext* ctx, const SSRange* range) {
  const int64_t n = RngSize(ctx, range);
  // The count is taken in 64 bits and checked before it is narrowed. An empty range and one of
  // INT32_MAX cells or more both give 0.
  return n > 0 && n < INT32_MAX ? static_cast<int32_t>(n) : 0;
}

SSCellValue valueAt(SSContext* ctx, int sheet, int32_t row, int column) {
  SSCellValue v{};
  ssGetCellValue(ctx, 0, static_cast<int16_t>(column), row, static_cast<int16_t>(sheet), &v, 0);
  return v;
}

// Appends the elements of part to whole from position at on; unset ones
// stay unset.
MoxData append(MoxData whole, int32_t* at, MoxData part) {
  // The position moves on by the full size of part, unset elements included. Appending 1, unset, 3
  // at position 4 writes elements 4 and 6 and leaves the position at 7.
  const int32_t n = WqArraySize(part);
  for (int32_t i = 0; i < n; ++i) {
    const MoxData e = WqArrayElement(part, i);
    // The element is copied because the caller frees part right after this, while whole goes on
    // holding the value.
    if (e != 0) whole = WqWriteArray(whole, *at + i, WqCopyData(e));
  }
  *at += n;
  return whole;
}

}  // namespace

MoxData ssGetSeries(SSContext* ctx, const SSRange* range) {
  MoxData out = WqMakeArray(cellCount(ctx, range));
  if (range == nullptr) return out;
  eachCell(*range, [&](int sheet, int32_t row, int column, int32_t at) {
    const SSCellValue v = valueAt(ctx, sheet, row, column);
    // Cells that fail the test are not written, so their elements stay unset and the numbers after
    // them do not move up.
    if ((v.flags & kValueNumber) && !(v.flags & (kValueText | kValueEmpty)))
      out = WqAddFloatToArray(out, at, v.value);
  });
  return out;
}

MoxData ssGetVectorValues(SSContext* ctx, const SSRange* range) {
  MoxData out = WqMakeArray(cellCount(ctx, range));
  if (range == nullptr) return out;
  eachCell(*range, [&](int sheet, int32_t row, int column, int32_t at) {
    const uint32_t id = GetCell(ctx, column, row, sheet);
    // The wrap test and the display text both need a cell id, so a missing cell ends here with its
    // element unset.
    if (id == 0) return;
    const SSCellValue v = valueAt(ctx, sheet, row, column);
    if (v.flags & kValueText) {
      const std::string text = HasWrapText(ctx, id) != 0
                                   ? ssGetWrapTextForBg(ctx, id, row, column)
                                   : std::string(v.text != nullptr ? v.text : "");
      out = WqAddStrToArray(out, at, text.c_str());
    } else if ((v.flags & kValueNumber) && !(v.flags & (kValueEmpty | kValueError))) {
      // Numbers become labels through their display text, so a label reads as the cell does. With
      // the closing blank removed, "12 " is stored as "12".
      char shown[kDspTextSize] = {};
      DispNewDspStr(ctx, id, CellPtr(ctx, id), -1, shown, 1);
      // The blank the screen keeps after a number (room for a closing
      // parenthesis) is no part of a label.
      std::string text(shown);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      out = WqAddStrToArray(out, at, text.c_str());
    }
  });
  return out;
}

MoxData ssChartGroupValues(SSContext* ctx, const SSChartGroup* group) {
  MoxData values = WqMakeArray(group->seriesCount);
  for (int32_t s = 0; s < group->seriesCount; ++s) {
    const SSChartSeries& series = group->series[s];
    MoxData vector = WqMakeArray(0);
    // Counts the elements so far apart from the array's own size, because unset elements at the
    // end are not written and would not show in that size.
    int32_t at = 0;
    for (int32_t e = 0; e < series.rangeCount; ++e) {
      const SSChartRangeRef& ref = series.ranges[e];
      if (ref.flags & chartref::kInvalid) {
        // The lost entry still takes up its cells, which keeps later entries in line with other
        // series. After 3 values, an invalid range of 2 cells moves the position from 3 to 5, and
        // the next value becomes element 5.
        at += cellCount(ctx, &ref.range);
        continue;
      }
      // Only the data group is read as numbers; for it a text cell is a gap, while for the other
      // types it is the label itself.
      const MoxData part = group->type == kGroupData ? ssGetSeries(ctx, &ref.range)
                                                     : ssGetVectorValues(ctx, &ref.range);
      vector = append(vector, &at, part);
      WqFreeData(part);
    }
    // Trailing unset elements count too.
    if (at > 0 && WqArraySize(vector) < at) vector = WqWriteArray(vector, at - 1, 0);
    // The vector becomes element s of the result and is not freed here; ssUpdateChartGroup
    // releases the whole with one call.
    values = WqWriteArray(values, s, vector);
  }
  return values;
}

}  // namespace gridwork
