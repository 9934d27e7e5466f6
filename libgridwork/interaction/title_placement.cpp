// Where an object anchored to a range in a view's frozen titles sits on the
// screen. The range's start column (row) must be a title column (row); its
// end is looked for among the title columns from the start on, then among
// the window's other visible columns. The start column counts with the part
// of its width after the start fraction, the end column with the part before
// the end fraction. x and y come back as negative offsets from the end of
// the title columns and rows, width and height as positive pixel counts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "interaction/drag_modes.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "state/cell.h"
#include "views/row_col_geometry.h"

namespace gridwork {
namespace {

// The title columns (rows) of the view, then the window's visible columns
// (rows) that are not titles.
std::vector<int32_t> Line(const SSWindowRec* w, const SSView* view, bool columns) {
  const uint16_t* titles = columns ? view->titleCols : view->titleRows;
  const int count = std::min<int>(columns ? view->titleColCount : view->titleRowCount, 10);
  std::vector<int32_t> line(titles, titles + count);
  const int n = w ? (columns ? w->numScrCols : w->numScrRows) : 0;
  for (int i = 0; i < n; ++i) {
    const int32_t index = columns ? (w->scrColSheetCol ? w->scrColSheetCol[i] : -1)
                                  : (w->scrRowSheetRow ? w->scrRowSheetRow[i] : -1);
    if (index < 0) continue;
    bool title = false;
    for (int t = 0; t < count; ++t) title = title || titles[t] == index;
    if (!title) line.push_back(index);
  }
  return line;
}

double Extent(SSContext* ctx, const SSView* view, int32_t index, bool columns) {
  if (columns) return getColWidth(ctx, view, index) * ctx->units.charWidthPx + ctx->units.colGapPx;
  const int zoom = ctx->docGlobals ? ctx->docGlobals->zoom : 100;
  return std::trunc(SSypointtopix(ctx, getRowHeight(ctx, view, index)) * zoom / 100.0) +
         ctx->units.rowGapPx;
}

// Offset back from the titles' end and the extent of first..last along one
// direction; false when the first is not a title or the last is not found.
bool Place(SSContext* ctx, const SSView* view, bool columns, int32_t first, int32_t last,
           double startFraction, double endFraction, int* offset, int* extent) {
  const std::vector<int32_t> line = Line(ctx->curWin, view, columns);
  const int titles = std::min<int>(columns ? view->titleColCount : view->titleRowCount, 10);
  int start = -1;
  for (int i = 0; i < titles && start < 0; ++i)
    if (line[static_cast<size_t>(i)] == first) start = i;
  if (start < 0) return false;
  double back = Extent(ctx, view, first, columns) * (1.0 - startFraction);
  for (int i = start + 1; i < titles; ++i)
    back += Extent(ctx, view, line[static_cast<size_t>(i)], columns);
  double size = 0;
  bool found = false;
  for (size_t i = static_cast<size_t>(start); i < line.size() && !found; ++i) {
    const double e = Extent(ctx, view, line[i], columns);
    const bool isFirst = i == static_cast<size_t>(start), isLast = line[i] == last;
    if (isFirst && isLast)
      size = e * (endFraction - startFraction);
    else if (isFirst)
      size = e * (1.0 - startFraction);
    else if (isLast)
      size += e * endFraction;
    else
      size += e;
    found = isLast;
  }
  if (!found) return false;
  *offset = -static_cast<int>(back);
  *extent = static_cast<int>(std::fabs(size));
  return true;
}

}  // namespace

int ssPosFromRngForTitleObj(SSContext* ctx, SSView* view, const SSRange* range,
                            double startColFraction, double startRowFraction, double endColFraction,
                            double endRowFraction, int* x, int* y, int* width, int* height) {
  *x = *y = *width = *height = 0;
  if (!ctx || !view || !range) return 0;
  int px = 0, py = 0, pw = 0, ph = 0;
  if (!Place(ctx, view, true, range->firstColumn, range->lastColumn, startColFraction,
             endColFraction, &px, &pw) ||
      !Place(ctx, view, false, range->firstRow, range->lastRow, startRowFraction, endRowFraction,
             &py, &ph))
    return 0;
  *x = px, *y = py, *width = pw, *height = ph;
  return 1;
}

}  // namespace gridwork
