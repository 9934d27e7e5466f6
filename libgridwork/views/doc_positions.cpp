// Positions in a view's document plane, the cell at a position, visible
// counts, and the view's object rectangles (doc_position_cache.h).
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/memory.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/doc_position_cache.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Converts between cells and pixel positions in a view's document plane, counts visible cells, and
// keeps the view's list of object rectangles. Both directions of the conversion split the plane
// into the title band and the rest; past the band they start from a cached block total and finish
// cell by cell. They read the cache without refreshing it, so ssUpdateRowColDocPosition has to run
// first. The object functions share one array per view, searched by name from the entry found
// last, and appending or removing an entry may move that array.
int32_t CacheWord(SSView* view, int32_t i) {
  const int32_t* w = ssDocCache(view);
  return w ? w[i] : 0;
}

// The cell of one kind under a position past the title band: the first
// block whose total exceeds it (unsigned, so a damaged word stops there),
// then the visible cells of that block and on.
void Locate(SSContext* ctx, SSView* view, int32_t at, bool columns, int32_t* index,
            double* fraction) {
  const int blocks = columns ? kDocColBlocks : kDocRowBlocks;
  const int base = columns ? kDocRowBlocks : 0;
  const int per = columns ? kDocColsPerBlock : kDocRowsPerBlock;
  const int32_t last = columns ? 701 : 32766;
  int j = 0;
  // The test is <=, so a position exactly on a block's end belongs to a later block, and blocks
  // that add no pixels are passed over.
  while (j < blocks &&
         static_cast<uint32_t>(CacheWord(view, base + j)) <= static_cast<uint32_t>(at))
    ++j;
  // Past the last total, or with no cache where each word reads as 0, the outputs keep the zeros
  // ssDocPosToRowCol put there.
  if (j == blocks) return;
  // The word before block j passed the loop's test, so it is unmarked and not above the position.
  // With totals 1000 and 2000 and at = 1010, j is 1 and s is 1000; a row 72 of 20 pixels then
  // gives index 72 and fraction 0.5.
  int32_t s = j > 0 ? CacheWord(view, base + j - 1) : 0;
  int16_t n = 0;
  int32_t* spans = nullptr;
  vpairs_info(ctx, view, columns ? 1 : 0, &n, &spans);
  RowHeightWalk rows(ctx, view, j * per);
  // Runs on to the last cell, not just to the end of block j, because a damaged word says nothing
  // reliable about where its block ends.
  for (int32_t k = j * per; k <= last; ++k) {
    // Taken before the visibility test, so that the walk advances for hidden rows too and stays
    // level with k.
    const int32_t rowHeight = columns ? 0 : rows.Next();
    if (!quickVisible(ctx, spans, n, k)) continue;
    const int32_t w = columns ? ssGetSplColWidth(ctx, view, k) : rowHeight;
    // Since at is not below s, this can hold only when w is above 0, so the division needs no test
    // of its own.
    if (at < s + w) {
      *index = k;
      *fraction = static_cast<double>(at - s) / w;
      return;
    }
    s += w;
  }
}

template <typename Size>
void InTitles(SSContext* ctx, SSView* view, const uint16_t* titles, int count, int32_t at,
              Size size, int32_t* index, double* fraction) {
  int32_t s = 0;
  for (int i = 0; i < count; ++i) {
    const int32_t w = size(ctx, view, titles[i]);
    // A negative position matches the first title even when that title has size 0, which is why
    // the fraction tests w before dividing.
    if (at < s + w) {
      *index = titles[i];
      *fraction = w > 0 ? static_cast<double>(at - s) / w : 0.0;
      return;
    }
    s += w;
  }
}

// The bounds may come in either order and both count. With spans 0-9 and 15-40, a = 20 and b = 5
// become 5 to 20, which clips to 5-9 and 15-20: 5 + 6 = 11.
int32_t CountVisible(SSContext* ctx, SSView* view, int kind, int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  int16_t n = 0;
  int32_t* spans = nullptr;
  vpairs_info(ctx, view, kind, &n, &spans);
  int32_t count = 0;
  for (int i = 0; i < n; ++i) {
    const int32_t lo = spans[2 * i] > a ? spans[2 * i] : a;
    const int32_t hi = spans[2 * i + 1] < b ? spans[2 * i + 1] : b;
    if (lo <= hi) count += hi - lo + 1;
  }
  return count;
}

}  // namespace

// Title sizes are taken without the span test. InTitles measures with the same functions, so the
// band's edge here agrees with the titles found inside it.
int32_t ssGetTitleRowHeight(SSContext* ctx, SSView* view) {
  int32_t sum = 0;
  for (int i = 0; view && i < view->titleRowCount && i < 10; ++i)
    sum += getRowPixelHeight(ctx, view, view->titleRows[i]);
  return sum;
}

int32_t ssGetTitleColWidth(SSContext* ctx, SSView* view) {
  int32_t sum = 0;
  for (int i = 0; view && i < view->titleColCount && i < 10; ++i)
    sum += getColPixelWidth(ctx, view, view->titleCols[i]);
  return sum;
}

// Sums the titles listed before the row, in list order and not in row order. The view must not be
// null.
int32_t ssGetTitleRowPos(SSContext* ctx, SSView* view, int32_t row) {
  int32_t sum = 0;
  for (int i = 0; i < view->titleRowCount && i < 10; ++i) {
    if (view->titleRows[i] == row) return sum;
    sum += getRowPixelHeight(ctx, view, view->titleRows[i]);
  }
  return sum;
}

int32_t ssGetTitleColPos(SSContext* ctx, SSView* view, int32_t column) {
  int32_t sum = 0;
  for (int i = 0; i < view->titleColCount && i < 10; ++i) {
    if (view->titleCols[i] == column) return sum;
    sum += getColPixelWidth(ctx, view, view->titleCols[i]);
  }
  return sum;
}

// The result is the row's top edge, as the row itself is not summed. Row 100 is in block 1 with
// remainder 28: rows 72 to 99, plus word 0, plus the title band. For row 144 the remainder is 0
// and word 1 is used directly.
int32_t ssConvertRowToLoc(SSContext* ctx, SSView* view, int32_t row) {
  if (!view) return 0;
  if (IsTitleRow(ctx, row, view)) return ssGetTitleRowPos(ctx, view, row);
  const int32_t b = row / kDocRowsPerBlock;
  return recalcRowElementHeight(ctx, view, b, row % kDocRowsPerBlock) +
         (b > 0 ? CacheWord(view, b - 1) : 0) + ssGetTitleRowHeight(ctx, view);
}

int32_t ssConvertColToLoc(SSContext* ctx, SSView* view, int32_t column) {
  if (!view) return 0;
  if (IsTitleCol(ctx, column, view)) return ssGetTitleColPos(ctx, view, column);
  const int32_t b = column / kDocColsPerBlock;
  return recalcColElementWidth(ctx, view, b, column % kDocColsPerBlock) +
         (b > 0 ? CacheWord(view, kDocRowBlocks + b - 1) : 0) + ssGetTitleColWidth(ctx, view);
}

void ssTitlePosToRow(SSContext* ctx, SSView* view, int32_t y, int32_t* row, double* fraction) {
  InTitles(ctx, view, view->titleRows, view->titleRowCount, y, getRowPixelHeight, row, fraction);
}

void ssTitlePosToCol(SSContext* ctx, SSView* view, int32_t x, int32_t* column, double* fraction) {
  InTitles(ctx, view, view->titleCols, view->titleColCount, x, getColPixelWidth, column, fraction);
}

// The two axes are resolved independently, so a position can lie in the title columns and below
// the title rows. A null view gives cell 0, 0 with zero fractions.
void ssDocPosToRowCol(SSContext* ctx, SSView* view, int32_t x, int32_t y, int32_t* row,
                      int32_t* column, double* xFraction, double* yFraction) {
  *row = 0, *column = 0, *xFraction = 0.0, *yFraction = 0.0;
  if (!view) return;
  const int32_t titleWidth = ssGetTitleColWidth(ctx, view);
  if (x < titleWidth)
    ssTitlePosToCol(ctx, view, x, column, xFraction);
  else
    Locate(ctx, view, x - titleWidth, true, column, xFraction);
  const int32_t titleHeight = ssGetTitleRowHeight(ctx, view);
  if (y < titleHeight)
    ssTitlePosToRow(ctx, view, y, row, yFraction);
  else
    Locate(ctx, view, y - titleHeight, false, row, yFraction);
}

int32_t ssGetNumOfRows(SSContext* ctx, SSView* view, int32_t a, int32_t b) {
  return CountVisible(ctx, view, 0, a, b);
}

int32_t ssGetNumOfCols(SSContext* ctx, SSView* view, int32_t a, int32_t b) {
  return CountVisible(ctx, view, 1, a, b);
}

void getPairInfo(SSContext* ctx, int32_t row, int32_t column, int32_t rowSpan[2],
                 int32_t colSpan[2], int32_t* rowIndex, int32_t* colIndex) {
  rowSpan[0] = rowSpan[1] = colSpan[0] = colSpan[1] = -1;
  *rowIndex = *colIndex = -1;
  SSView* view = ssCurViewPtr(ctx);
  if (!view) return;
  for (int kind = 0; kind < 2; ++kind) {
    int16_t n = 0;
    int32_t* spans = nullptr;
    vpairs_info(ctx, view, kind, &n, &spans);
    const int32_t at = kind ? column : row;
    for (int i = 0; i < n; ++i) {
      if (spans[2 * i] <= at && at <= spans[2 * i + 1]) {
        int32_t* out = kind ? colSpan : rowSpan;
        out[0] = spans[2 * i], out[1] = spans[2 * i + 1];
        *(kind ? colIndex : rowIndex) = i;
        break;
      }
    }
  }
}

// The returned pointer goes into the view's array, so it must not be kept across a later append or
// removal in the same view.
SSViewObjPos* ssObjGetViewDocPosEntry(SSContext* ctx, SSView* view, const char* name, int add) {
  if (!view || !name) return nullptr;
  auto* entries = static_cast<SSViewObjPos*>(view->objPositions);
  // Passes over the objects ask in list order, so the search starts at the
  // entry found last and wraps: one or two comparisons per object.
  const int32_t count = view->objPosCount;
  const int32_t start = view->objPosHint >= 0 && view->objPosHint < count ? view->objPosHint : 0;
  for (int32_t k = 0; k < count; ++k) {
    // With 5 entries and start 3 the order is 3, 4, 0, 1, 2.
    const int32_t i = start + k < count ? start + k : start + k - count;
    if (entries[i].name && std::strcmp(entries[i].name, name) == 0) {
      view->objPosHint = i;
      return &entries[i];
    }
  }
  if (!add) return nullptr;
  const TaskId task = OwnerTask(ctx);
  const size_t length = std::strlen(name) + 1;
  auto* copy = static_cast<char*>(TaskAlloc(task, length));
  auto* grown = static_cast<SSViewObjPos*>(TaskRealloc(
      task, entries, sizeof(SSViewObjPos) * static_cast<size_t>(view->objPosCount + 1)));
  // If the array grew but the name copy failed, the new block must still be stored, because the
  // old one may be gone. The count stays as it was, so the extra slot goes unseen.
  if (!copy || !grown) {
    TaskFree(task, copy);
    if (grown) view->objPositions = grown;
    return nullptr;
  }
  std::memcpy(copy, name, length);
  view->objPositions = grown;
  view->objPosHint = view->objPosCount;
  SSViewObjPos& e = grown[view->objPosCount++];
  e = SSViewObjPos{copy, 0, 0, 0, 0};
  return &e;
}

SSViewObjPos* ssObjDoAddDocPosToView(SSContext* ctx, const char* name, SSView* view,
                                     SSViewObjPos* entry, int32_t x, int32_t y, int32_t width,
                                     int32_t height) {
  // With an entry given, the name is not looked at and no search is made; the entry is simply
  // overwritten.
  if (!entry) entry = ssObjGetViewDocPosEntry(ctx, view, name, 1);
  if (!entry) return nullptr;
  entry->x = x, entry->y = y, entry->width = width, entry->height = height;
  return entry;
}

namespace {

template <typename Act>
void ForViewsOfSheet(SSContext* ctx, int sheet, Act act) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || g->handles[handle::kViews] == 0) return;
  const auto list = static_cast<uint32_t>(g->handles[handle::kViews]);
  for (int32_t i = 0; i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (!IsValidObj(ctx, id)) continue;
    auto* view = static_cast<SSView*>(ObjPtr(ctx, id));
    if (view->sheet == sheet) act(view);
  }
}

}  // namespace

// The name must not be an entry's own copy: that copy is freed in the first view where it is
// found, while the name is still compared in the views after it.
void ssObjRemoveObjFromAllViews(SSContext* ctx, const char* name, int sheet) {
  const TaskId task = OwnerTask(ctx);
  ForViewsOfSheet(ctx, sheet, [&](SSView* view) {
    SSViewObjPos* e = ssObjGetViewDocPosEntry(ctx, view, name, 0);
    if (!e) return;
    auto* entries = static_cast<SSViewObjPos*>(view->objPositions);
    const int32_t at = static_cast<int32_t>(e - entries);
    TaskFree(task, e->name);
    if (view->objPosCount == 1) {
      TaskFree(task, entries);
      view->objPositions = nullptr;
    } else {
      // With 5 entries and at = 1, entries 2 to 4 move down one place; the ranges overlap, hence
      // memmove.
      std::memmove(entries + at, entries + at + 1,
                   sizeof(SSViewObjPos) * static_cast<size_t>(view->objPosCount - at - 1));
      // Removing an earlier entry leaves the block at its old size. The next append sizes it from
      // the count anyway, and a failed shrink keeps the old block.
      if (at == view->objPosCount - 1)
        if (auto* shrunk = static_cast<SSViewObjPos*>(TaskRealloc(
                task, entries, sizeof(SSViewObjPos) * static_cast<size_t>(view->objPosCount - 1))))
          view->objPositions = shrunk;
    }
    // The search hint may now lie past the end; the next lookup checks it against the count and
    // starts at 0 then.
    --view->objPosCount;
  });
}

void ssObjChangeNameInAllViews(SSContext* ctx, const char* name, int sheet, const char* newName) {
  const TaskId task = OwnerTask(ctx);
  ForViewsOfSheet(ctx, sheet, [&](SSView* view) {
    SSViewObjPos* e = ssObjGetViewDocPosEntry(ctx, view, name, 0);
    if (!e || !newName) return;
    const size_t length = std::strlen(newName) + 1;
    // The new name is copied before the old one is freed, so an entry keeps its old name when
    // memory runs out.
    auto* copy = static_cast<char*>(TaskAlloc(task, length));
    if (!copy) return;
    std::memcpy(copy, newName, length);
    TaskFree(task, e->name);
    e->name = copy;
  });
}

}  // namespace gridwork
