// Least body of the pagination until printing lands: the view's visible
// rows and columns are packed, by their heights and widths on the screen,
// into the printable area of the page setup (page size less margins,
// turned for landscape), up to the used area; a manual break starts a new
// page before its row or column, and hidden rows and columns take no room.
// Titles, headers and scaling are not laid out.
#include "printing/pagination.h"

#include <algorithm>
#include <set>

#include "display/paint/display_pass.h"
#include "display/row_col_geometry.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Fills out with the last index of each page over first..last; false when
// a single row or column does not fit on a page.
template <typename Size, typename Visible>
bool pack(int32_t first, int32_t last, int32_t room, const std::set<int32_t>& breaks, Size size,
          Visible visible, uint16_t* out, int32_t capacity, int32_t* count) {
  *count = 0;
  int32_t used = 0, lastShown = -1;
  for (int32_t i = first; i <= last; ++i) {
    if (!visible(i)) continue;
    const int32_t s = size(i);
    if (s > room) return false;
    if (lastShown >= 0 && (used + s > room || breaks.count(i))) {
      if (*count >= capacity) return false;
      out[(*count)++] = static_cast<uint16_t>(i - 1);
      used = 0;
    }
    used += s;
    lastShown = i;
  }
  if (lastShown >= 0 && *count < capacity) out[(*count)++] = static_cast<uint16_t>(last);
  return true;
}

}  // namespace

int getPageBrks(SSContext* ctx, const char* viewName, int, const SSFontRec*, int, int landscape,
                uint16_t* columns, uint16_t* rows, int32_t firstColumn, int32_t firstRow, int sheet,
                int32_t* columnCount, int32_t* rowCount, int wantColumns, int wantRows, int) {
  *columnCount = *rowCount = 0;
  SSDocGlobals* g = ctx->docGlobals;
  const SSView* view = g ? ssGetViewP(ctx, viewName ? viewName : "", sheet) : nullptr;
  if (!view) return 0;
  const SSPageSetup& p = g->pageSetup;
  int32_t width = p.pageWidth > 0 ? p.pageWidth : SSPrintPageWidth;
  int32_t height = p.pageHeight > 0 ? p.pageHeight : SSPrintPageHeight;
  if (landscape) std::swap(width, height);
  const int32_t across = width - p.leftMargin - p.rightMargin;
  const int32_t down = height - p.topMargin - p.bottomMargin;
  if (across <= 0 || down <= 0) return 0;
  std::set<int32_t> rowBreaks, columnBreaks;
  const auto list = static_cast<uint32_t>(view->pageBreaks);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const int32_t b = zReadArray(ctx, list, nullptr, i, nullptr);
    if (b >= 0) rowBreaks.insert(b);
    else columnBreaks.insert(~b);
  }
  const int32_t lastRow = std::max<int32_t>(g->lastRow, 0);
  const int32_t lastColumn = std::max<int32_t>(g->lastColumn, 0);
  int32_t nColumns = 0, nRows = 0;
  if (wantColumns &&
      !pack(firstColumn, lastColumn, across, columnBreaks,
            [&](int32_t c) { return getMilScnColWidth(ctx, view, c); },
            [&](int32_t c) { return ColVisible(ctx, c, view) != 0; }, columns, 703, &nColumns))
    return 0;
  if (wantRows &&
      !pack(firstRow, lastRow, down, rowBreaks,
            [&](int32_t r) { return getRowHeight(ctx, view, r) * 1000 / 72; },
            [&](int32_t r) { return RowVisible(ctx, r, view) != 0; }, rows, 32768, &nRows))
    return 0;
  *columnCount = nColumns;
  *rowCount = nRows;
  return 1;
}

}  // namespace gridwork
