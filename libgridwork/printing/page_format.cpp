// The page walk (pagination.h): the print area cut into pages band by band.
// Each page takes the columns (rows) that fit the room left by the headers,
// the titles and the inset, ends early at a manual break or at a break on a
// hidden stretch, and holds alone a column (row) wider (taller) than the
// room. A page that leaves no room for body columns or rows, or a walk that
// would not move on, fails the pagination rather than looping.
#include <algorithm>

#include "host/memory.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "printing/pagination.h"
#include "printing/print_sizes.h"

namespace gridwork {
namespace {

// The end of one direction of a page.
struct Cut {
  int32_t last;     // the page's last body column (row)
  int32_t room;     // the width (height) the page's body takes
  int32_t advance;  // how far the band (the next band) moves on
  int32_t count;
};

// One direction of the walk: columns (isColumn) or rows from *first within
// `room`; false when no span holds *first (done is then set by the caller).
bool Walk(SSContext* ctx, const SSView* view, bool isColumn, int32_t* first, int32_t room,
          Cut* cut) {
  auto* v = const_cast<SSView*>(view);
  const int spanCount = isColumn ? view->colSpanCount : view->rowSpanCount;
  const int32_t* spans = ViewSpans(v) + (isColumn ? 2 * view->rowSpanCount : 0);
  int s = 0;
  while (s < spanCount && spans[2 * s + 1] < *first) ++s;
  if (s == spanCount) return false;
  if (*first < spans[2 * s]) *first = spans[2 * s];
  auto size = [&](int32_t k) {
    return isColumn ? SSGetColPixelWidth(ctx, k, nullptr) : SSGetRowPixelHeight(ctx, k, nullptr);
  };
  auto broken = [&](int32_t k) { return isColumn ? pageBrkCol(ctx, k) : pageBrkRow(ctx, k); };
  int32_t used = 0, count = 0, reached = *first, reachedSize = 0;
  for (int32_t k = *first; used < room;) {
    if (k <= spans[2 * s + 1]) {
      if (used > 0 && broken(k)) break;
      reachedSize = size(k);
      used += reachedSize;
      ++count;
      reached = k;
      if (used >= room) break;
      ++k;
      continue;
    }
    if (s + 1 >= spanCount) break;
    if (CheckForHiddenPageBrks(ctx, spans[2 * s + 1], spans[2 * (s + 1)], isColumn ? 0 : 1)) break;
    ++s;
    k = spans[2 * s];
  }
  if (used <= room) {
    *cut = Cut{reached, used, used, count};
  } else if (reached == *first) {
    *cut = Cut{reached, room, reachedSize, count};
  } else {
    const int32_t body = used - reachedSize;
    *cut = Cut{GetPrevRowColInView(view, reached, isColumn ? 1 : 0), body, body, count - 1};
  }
  return true;
}

// The row cut of the band being walked: every page of a band takes the same
// rows, so within one FormatSS the walk is done once a band.
struct BandRows {
  bool valid = false;
  int32_t firstRow = 0, y = 0, room = 0;  // what the walk was asked
  int32_t start = 0;                      // the first row it took
  Cut cut{};
};
thread_local BandRows* gBand = nullptr;

// Drops the last title columns (rows) while they leave no more room for body
// columns (rows) than the widest (tallest) one.
void ReduceTitles(SSContext* ctx, int32_t w, int32_t h) {
  SSPrintState& p = ctx->print;
  SSView* v = p.printView;
  SSpageInfo.reduced = 0;
  auto note = [&] {
    SSpageInfo = SSPageInfoRec{1, static_cast<int16_t>(v->titleColCount),
                               static_cast<int16_t>(v->titleRowCount)};
    GetTitleSizes(ctx);
  };
  while (p.titleColumnsWidth > 0 && v->titleColCount > 0 &&
         w - p.titleColumnsWidth <= p.widestColumn) {
    --v->titleColCount;
    note();
  }
  while (p.titleRowsHeight > 0 && v->titleRowCount > 0 && h - p.titleRowsHeight <= p.tallestRow) {
    --v->titleRowCount;
    note();
  }
}

}  // namespace

int FormatPageSS(SSContext* ctx, int32_t availableWidth, int32_t availableHeight,
                 SSPageDesc* current, SSPageDesc* next, int* done) {
  SSPrintState& p = ctx->print;
  const SSView* view = p.printView;
  *done = 0;
  if (!view) return 0;
  int32_t w = availableWidth - p.rowHeaderWidth;
  int32_t h = availableHeight - p.columnHeaderHeight;
  if (w - p.titleColumnsWidth <= 0 || h - p.titleRowsHeight <= 0) return 0;
  ReduceTitles(ctx, w, h);
  w -= p.titleColumnsWidth + p.cellInset;
  h -= p.titleRowsHeight + p.cellInset;
  // The inset took the last of the room: no column or row could be placed.
  if (w <= 0 || h <= 0) return 0;
  if (current->x + w - 1 > p.totalWidth) w = p.totalWidth - current->x - p.cellInset;
  Cut columns{}, rows{};
  if (w <= 0 || !Walk(ctx, view, true, &current->firstColumn, w, &columns)) {
    *done = 1;
    return 0;
  }
  if (current->y + h - 1 > p.totalHeight) h = p.totalHeight - current->y - p.cellInset;
  if (gBand && gBand->valid && gBand->firstRow == current->firstRow && gBand->y == current->y &&
      gBand->room == h) {
    rows = gBand->cut;
    current->firstRow = gBand->start;
  } else {
    const int32_t asked = current->firstRow;
    if (h <= 0 || !Walk(ctx, view, false, &current->firstRow, h, &rows)) {
      *done = 1;
      return 0;
    }
    if (gBand) *gBand = BandRows{true, asked, current->y, h, current->firstRow, rows};
  }
  current->lastColumn = columns.last;
  current->width = columns.room + p.titleColumnsWidth + p.rowHeaderWidth + p.cellInset;
  current->lastRow = rows.last;
  current->height = rows.room + p.titleRowsHeight + p.columnHeaderHeight + p.cellInset;
  current->columnCount = columns.count;
  current->rowCount = rows.count;
  *next = SSPageDesc{};
  next->x = current->x + columns.advance;
  next->y = current->y;
  next->firstRow = current->firstRow;
  next->firstColumn = GetNextRowColInView(view, current->lastColumn, 1);
  const bool bandDone = p.columnPad + next->x >= p.totalWidth;
  if (bandDone) {
    next->x = 0;
    next->y = current->y + rows.advance;
    next->firstColumn = 0;
    next->firstRow = GetNextRowColInView(view, current->lastRow, 0);
    if (p.rowPad + next->y >= p.totalHeight) *done = 1;
  }
  next->continuesAcross = bandDone ? 0 : 1;
  return 1;
}

int FormatSS(SSContext* ctx, SSPagination* pagination, int32_t availableWidth,
             int32_t availableHeight) {
  pagination->pageCount = 0;
  pagination->lastBandIndex = -1;
  pagination->pages = nullptr;
  const TaskId task = OwnerTask(ctx);
  SSPageDesc next{};
  size_t capacity = 0;
  BandRows band;
  gBand = &band;
  struct Reset {
    ~Reset() { gBand = nullptr; }
  } reset;
  for (int done = 0; !done;) {
    if (pagination->pageCount >= kMaxPrintPages) return kTooManyPages;
    SSPageDesc current = next;
    if (!FormatPageSS(ctx, availableWidth, availableHeight, &current, &next, &done)) return 0;
    // A page that does not move the walk on would repeat for ever.
    const bool moved = next.continuesAcross ? next.firstColumn > current.lastColumn
                                            : next.firstRow > current.lastRow || done;
    if (!moved) return 0;
    if (static_cast<size_t>(pagination->pageCount) == capacity) {
      capacity = std::max<size_t>(16, capacity * 2);
      auto* grown = static_cast<SSPageDesc**>(
          TaskRealloc(task, pagination->pages, sizeof(SSPageDesc*) * capacity));
      if (!grown) return 0;
      pagination->pages = grown;
    }
    auto* page = static_cast<SSPageDesc*>(TaskAlloc(task, sizeof(SSPageDesc)));
    if (!page) return 0;
    *page = current;
    pagination->pages[pagination->pageCount++] = page;
    if (current.continuesAcross == 0) ++pagination->lastBandIndex;
  }
  return 1;
}

}  // namespace gridwork
