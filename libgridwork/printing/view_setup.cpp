// The set-up of a view for pagination (pagination.h): metrics, print area,
// the manual page breaks in force, the printed totals with the text that
// spills past the area, and the title and header sizes. While it runs, text
// is measured by the printer's metrics, so a page lays out alike with a
// display and without.
#include <algorithm>
#include <cstring>
#include <vector>

#include "display/paint/cell_text_measure.h"
#include "display/paint/grid_painting.h"
#include "display/paint/text_overflow.h"
#include "host/host_text.h"
#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "printing/pagination.h"
#include "printing/print_objects.h"
#include "printing/print_range.h"
#include "printing/print_sizes.h"
#include "printing/text_placement.h"
#include "printing/view_override.h"

namespace gridwork {

// Shared by the whole program, not held per context; SetUp takes reduced title counts from it.
SSPageInfoRec SSpageInfo{};

namespace {

// Zero-based, so there are 702 columns; spilled text never widens the area past this one.
constexpr int kLastColumn = 701;

// Page measures by the printer's metrics for one set-up.
class PageMeasures {
 public:
  // Tied to scope so that each early return of SetUp switches the measures back. The destructor
  // sets 0, not a remembered value, so these objects must not be nested.
  PageMeasures() { WqSetPageMeasures(1); }
  ~PageMeasures() { WqSetPageMeasures(0); }
  PageMeasures(const PageMeasures&) = delete;
  PageMeasures& operator=(const PageMeasures&) = delete;
};

// pageBreakCell points to the place that holds the table pointer, so either level may be null;
// callers treat null as no breaks.
int32_t* Table(SSContext* ctx) {
  return ctx->print.pageBreakCell ? *ctx->print.pageBreakCell : nullptr;
}

// The manual page breaks in force, rows first, as 32-bit numbers.
void MakeBreakTable(SSContext* ctx, const SSView* view) {
  SSPrintState& p = ctx->print;
  // The counts are cleared before any early return, so a view without breaks cannot show those of
  // the view before it.
  p.pageBreakCount = p.rowBreakCount = p.columnBreakCount = 0;
  if (!p.pageBreakCell) return;
  *p.pageBreakCell = nullptr;
  const auto list = static_cast<uint32_t>(view->pageBreaks);
  const int32_t n = list ? zSizeArray(ctx, list) : 0;
  if (n <= 0) return;
  // Breaks past the last row or column are dropped only while printing or previewing; at other
  // times they stay in the table.
  const bool printing = p.printing || p.previewActive;
  const SSPageSetup& setup = ctx->docGlobals->pageSetup;
  const bool fit = printing && (setup.printFlags & pageflag::kFitToPages);
  // Each direction is judged alone: one page wide with pagesTall 0 drops the manual column breaks
  // and keeps the row breaks.
  const bool dropColumns = fit && setup.pagesWide != 0;
  const bool dropRows = fit && setup.pagesTall != 0;
  std::vector<int32_t> rows, columns;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t e = zReadArray(ctx, list, nullptr, i, nullptr);
    // A positive entry is a row, a negative one the complement of a column, so -4 means column 3.
    // Entries 0 and -1 stand for row 0 and column 0 and are skipped.
    if (e == 0 || e == -1) continue;
    if (e < 0) {
      const int32_t column = ~e;
      if (dropColumns || (printing && column > p.lastColumn)) continue;
      columns.push_back(column);
    } else {
      if (dropRows || (printing && e > p.lastRow)) continue;
      rows.push_back(e);
    }
  }
  if (rows.empty() && columns.empty()) return;
  const size_t total = rows.size() + columns.size();
  // The table belongs to the document's owner task. If the allocation fails, the pointer stays
  // null and the counts 0, as for a view without breaks.
  auto* table = static_cast<int32_t*>(TaskAlloc(OwnerTask(ctx), total * sizeof(int32_t)));
  if (!table) return;
  std::copy(rows.begin(), rows.end(), table);
  std::copy(columns.begin(), columns.end(), table + rows.size());
  *p.pageBreakCell = table;
  // Set only once the table is in place, so counts and table agree. Row breaks 10 and 20 with
  // column break 3 give the table 10, 20, 3 and the counts 2 rows, 1 column, 3 in total.
  p.rowBreakCount = static_cast<int16_t>(rows.size());
  p.columnBreakCount = static_cast<int16_t>(columns.size());
  p.pageBreakCount = static_cast<int16_t>(total);
}

// The width of the text of the row that reaches past `column` (the column
// after the last one summed), 0 when none. Numbers never spill, so a row
// whose nearest cell before the column holds one is passed over unmeasured.
int32_t Spill(SSContext* ctx, int sheet, int32_t row, int32_t column) {
  const uint32_t cells = ssGetRowTable(ctx, sheet, row);
  if (cells == 0 || column > kLastColumn) return 0;
  const bool formulas = (ctx->docGlobals->options & docopt::kViewFormulas) != 0;
  // Looks leftwards for the nearest cell, starting inside the row's array even when that is
  // shorter than the column. Cells of kind 204 are passed over like missing ones.
  for (int32_t c = std::min(column, zSizeArray(ctx, cells)) - 1; c >= 0; --c) {
    const uint32_t id = ssRowCell(ctx, cells, c);
    if (id == 0) continue;
    const int kind = CellPtr(ctx, id)->kind;
    if (kind == 204) continue;
    // A formula counts as text while the document shows formulas, since its text may then spill.
    if (!CellIsTextNormal(ctx, kind) && !(formulas && CellIsFormula(ctx, kind))) return 0;
    break;
  }
  char rest[kBleedTextSize];
  uint32_t font = 0;
  int32_t offset = 0;
  int changed = 0, alignment = 0, colour = 0, valign = 0;
  const int n = GetBleedOver(ctx, rest, static_cast<int>(column), cells, &font, &offset, nullptr, 0,
                             1, &changed, &alignment, &colour, &valign);
  if (n <= 0) return 0;
  const SSFontRec word{font};
  return SSNonZoomImgTextWidth(ctx, &word, rest, n);
}

// Steps 1-4 and 6-9 of the set-up; the break table between them when asked.
int SetUp(SSContext* ctx, SSView* view, int sheet, const SSFontRec* font, int reapplyTitles,
          bool breaks) {
  // Must come before the fonts are measured, and lasts until SetUp returns.
  PageMeasures measures;
  SSPrintState& p = ctx->print;
  std::memset(MANY_SPACES, ' ', 508);
  MANY_SPACES[508] = '\0';
  SetUpCharFontsAndSizes(ctx, font, 128, p.deviceKind, &p.defaultFontWord);
  // Puts an earlier reduction of the titles back into the view before the title rows are checked
  // for spill and the title sizes are summed.
  if (reapplyTitles && SSpageInfo.reduced) {
    view->titleColCount = static_cast<uint16_t>(SSpageInfo.titleColumns);
    view->titleRowCount = static_cast<uint16_t>(SSpageInfo.titleRows);
  }
  int32_t lastRow = -1, lastColumn = -1;
  CompViewBounds(ctx, view, &lastRow, &lastColumn);
  if (lastRow == -1 || lastColumn == -1) {
    // An empty view ends the set-up with a message, except in a windowless context, where the area
    // becomes at least row 0 and column 0.
    if (!TestFlag(ctx, ctxflag::kWindowless)) return kMsgEmptyPrintArea;
    lastRow = std::max(lastRow, 0);
    lastColumn = std::max(lastColumn, 0);
  }
  p.lastRow = lastRow;
  p.lastColumn = lastColumn;
  // Needs the last row and column stored just above, because breaks beyond them are dropped while
  // printing.
  if (breaks) MakeBreakTable(ctx, view);
  // Spans are pairs of first and last index, all row pairs before the column pairs.
  const int32_t* spans = ViewSpans(view);
  p.totalWidth = p.columnPad;
  p.widestColumn = 0;
  int32_t lastSummed = -1;
  // With column spans 0-2 and 5-9 and last column 6, columns 0, 1, 2, 5 and 6 are summed and
  // lastSummed ends at 6, so spill is measured from column 7.
  for (int s = 0; s < view->colSpanCount && lastSummed < lastColumn; ++s) {
    const int32_t* span = spans + 2 * (view->rowSpanCount + s);
    for (int32_t c = std::max(span[0], 0); c <= span[1] && c <= lastColumn; ++c) {
      const int32_t w = SSGetColPixelWidth(ctx, c, nullptr);
      p.totalWidth += w;
      p.widestColumn = std::max(p.widestColumn, w);
      lastSummed = c;
    }
  }
  p.totalHeight = p.rowPad;
  p.tallestRow = 0;
  int32_t spill = 0;
  // The spill of a text is measured on the print view's own spans.
  SSViewOverride current(ctx, p.printView == view ? p.printViewId : 0);
  for (int s = 0; s < view->rowSpanCount; ++s) {
    const int32_t* span = spans + 2 * s;
    // Stopping here relies on the row spans being in ascending order.
    if (span[0] > lastRow) break;
    for (int32_t r = std::max(span[0], 0); r <= span[1] && r <= lastRow; ++r) {
      const int32_t h = SSGetRowPixelHeight(ctx, r, nullptr);
      p.totalHeight += h;
      p.tallestRow = std::max(p.tallestRow, h);
      spill = std::max(spill, Spill(ctx, sheet, r, lastSummed + 1));
    }
  }
  // Title rows may lie outside the rows summed above, so their spill is measured separately.
  for (int i = 0; i < view->titleRowCount && i < 10; ++i)
    spill = std::max(spill, Spill(ctx, sheet, view->titleRows[i], lastSummed + 1));
  // Widens the area by whole visible columns until the longest spill fits: a spill of 250 over
  // columns of 100 adds three of them, 300 in all. Hidden columns add nothing and use up none of
  // the spill.
  for (int32_t c = lastSummed + 1; spill > 0 && c <= kLastColumn; ++c) {
    if (!SSvisible(ctx, static_cast<int>(c), 0, view)) continue;
    const int32_t w = SSGetColPixelWidth(ctx, c, nullptr);
    p.totalWidth += w;
    spill -= w;
  }
  // Tested after the spill is added, so overflowing text alone can make the area too wide. With a
  // digit width of 80 the limit is 1,760,000 mils.
  if (p.totalWidth > 22000 * p.digitWidth) return kMsgPrintAreaTooWide;
  // Title sizes, like the column and row sizes above, are taken from printView, so that must be
  // set before the set-up runs.
  GetTitleSizes(ctx);
  GetDescrSizes(ctx);
  return 0;
}

}  // namespace

int InsInitialize(SSContext* ctx, SSView* view, int sheet, int, const SSFontRec* font, int,
                  int reapplyTitles, const char* rangeText) {
  // Objects are formatted only after a successful set-up, which has stored the area and sizes by
  // then.
  if (const int rc = SetUp(ctx, view, sheet, font, reapplyTitles, true); rc != 0) return rc;
  FormatAllGraphicObjs(ctx, view, rangeText);
  return 0;
}

// Leaves the break table and its counts as they were; ssCalPageBrksAndFmtObj builds them.
int ssComputePrtSizes(SSContext* ctx, SSView* view, int sheet, int, const SSFontRec* font, int,
                      int reapplyTitles, const char*) {
  return SetUp(ctx, view, sheet, font, reapplyTitles, false);
}

// Measures nothing itself: while printing, the breaks are cut to the last row and column already
// stored by an earlier set-up.
int ssCalPageBrksAndFmtObj(SSContext* ctx, SSView* view) {
  std::memset(MANY_SPACES, ' ', 508);
  MANY_SPACES[508] = '\0';
  MakeBreakTable(ctx, view);
  FormatAllGraphicObjs(ctx, view, nullptr);
  return 0;
}

int pageBrkRow(SSContext* ctx, int32_t row) {
  const int32_t* t = Table(ctx);
  for (int i = 0; t && i < ctx->print.rowBreakCount; ++i)
    if (t[i] == row) return 1;
  return 0;
}

// Column breaks follow the row breaks in the same table, so the search starts at rowBreakCount and
// ends at the total.
int pageBrkCol(SSContext* ctx, int32_t column) {
  const int32_t* t = Table(ctx);
  for (int i = ctx->print.rowBreakCount; t && i < ctx->print.pageBreakCount; ++i)
    if (t[i] == column) return 1;
  return 0;
}

// The lower index is included and the higher is not, in whichever order they come: 5 and 9 test 5
// to 8, and equal indexes test nothing.
int CheckForHiddenPageBrks(SSContext* ctx, int32_t a, int32_t b, int isRow) {
  for (int32_t k = std::min(a, b); k < std::max(a, b); ++k)
    if (isRow ? pageBrkRow(ctx, k) : pageBrkCol(ctx, k)) return 1;
  return 0;
}

// With spans 0-4 and 8-12, 3 gives 4, 4 jumps to 8, and 12 gives 12 again, so an unchanged result
// means there is no next one. An index outside the spans, such as 6, also comes back unchanged.
int32_t GetNextRowColInView(const SSView* view, int32_t n, int isColumn) {
  auto* v = const_cast<SSView*>(view);
  const int count = isColumn ? view->colSpanCount : view->rowSpanCount;
  const int32_t* spans = ViewSpans(v) + (isColumn ? 2 * view->rowSpanCount : 0);
  for (int i = 0; i < count; ++i) {
    if (n < spans[2 * i] || n > spans[2 * i + 1]) continue;
    if (n < spans[2 * i + 1]) return n + 1;
    return i + 1 < count ? spans[2 * (i + 1)] : n;
  }
  return n;
}

// The mirror of the step forward: with the same spans 8 goes back to 4, while 0 and the hidden 6
// return themselves.
int32_t GetPrevRowColInView(const SSView* view, int32_t n, int isColumn) {
  auto* v = const_cast<SSView*>(view);
  const int count = isColumn ? view->colSpanCount : view->rowSpanCount;
  const int32_t* spans = ViewSpans(v) + (isColumn ? 2 * view->rowSpanCount : 0);
  for (int i = 0; i < count; ++i) {
    if (n < spans[2 * i] || n > spans[2 * i + 1]) continue;
    if (n > spans[2 * i]) return n - 1;
    return i > 0 ? spans[2 * (i - 1) + 1] : n;
  }
  return n;
}

}  // namespace gridwork
