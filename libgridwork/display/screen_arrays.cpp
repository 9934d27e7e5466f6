// Sizing the screen arrays (screen_arrays.h).
#include "display/screen_arrays.h"

#include <algorithm>
#include <cstring>

#include "host/memory.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Resizes a task block of n entries to m, filling new entries; false (the
// block unchanged) when memory ran out.
template <typename T>
bool Resize(TaskId task, T*& block, int32_t n, int32_t m, T fill) {
  // At least one entry is requested, because a realloc to zero bytes may free the block or return
  // null, which would look like a failure here.
  if (m < 1) m = 1;
  auto* grown = static_cast<T*>(TaskRealloc(task, block, sizeof(T) * static_cast<size_t>(m)));
  if (!grown) return false;
  // Only entries from the old count on are filled: growing from 10 to 14 writes entries 10 to 13,
  // and shrinking writes none. A negative old count is taken as 0.
  for (int32_t i = n < 0 ? 0 : n; i < m; ++i) grown[i] = fill;
  block = grown;
  return true;
}

template <typename T>
void Clear(T* block, int32_t n) {
  if (block && n > 0) std::memset(block, 0, sizeof(T) * static_cast<size_t>(n));
}

// A cell array of rows x cols, its contents moved into the new shape row by
// row (the extra row and column of the region array included).
template <typename T>
bool Reshape(TaskId task, T*& block, int32_t oldRows, int32_t oldCols, int32_t rows, int32_t cols) {
  const size_t size = sizeof(T) * static_cast<size_t>(std::max(rows * cols, 1));
  auto* fresh = static_cast<T*>(TaskCalloc(task, 1, size));
  if (!fresh) return false;
  if (block) {
    const int32_t keepRows = std::min(rows, oldRows), keepCols = std::min(cols, oldCols);
    // Rows are copied one at a time because the row stride changes: going from 3 to 4 columns, row
    // 1 moves from index 3 to index 4. Cells outside the common part stay zero from the calloc.
    for (int32_t r = 0; r < keepRows; ++r)
      std::memcpy(fresh + r * cols, block + r * oldCols, sizeof(T) * static_cast<size_t>(keepCols));
  }
  // The old block is released only after the copy, so a failed allocation above leaves it in place
  // with its contents.
  TaskFree(task, block);
  block = fresh;
  return true;
}

}  // namespace

// The two old counts are not used; the sizes recorded in the window record tell which entries are
// new.
void ssReallocSome(SSContext* ctx, int32_t, int32_t, int32_t rowCap, int32_t colCap) {
  SSWindowRec* w = ctx->curWin;
  const TaskId task = OwnerTask(ctx);
  rowCap = std::max(rowCap, 1);
  colCap = std::max(colCap, 1);
  const int32_t n = w->allocRows, m = w->allocCols;
  // allocRows changes only when all four row arrays were resized. If growth stops midway, the old
  // count remains and is still valid for each of them, the longer ones included.
  if (Resize<int16_t>(task, w->scrRowSheetRow, n, rowCap, -1) &&
      Resize<uint16_t>(task, w->scrRowHeight, n, rowCap, 0) &&
      Resize<uint8_t>(task, w->rowHdrDrawn, n, rowCap, 0) &&
      Resize<uint8_t>(task, w->scrRowPageBrk, n, rowCap, 0)) {
    w->allocRows = rowCap;
    // Resize fills only new entries, so these two arrays are cleared here in full to drop header
    // and page-break marks of the previous layout.
    Clear(w->rowHdrDrawn, rowCap);
    Clear(w->scrRowPageBrk, rowCap);
  }
  if (Resize<int16_t>(task, w->scrColSheetCol, m, colCap, -1) &&
      Resize<uint8_t>(task, w->scrColWidth, m, colCap, 0) &&
      Resize<uint8_t>(task, w->scrColPageBrk, m, colCap, 0)) {
    w->allocCols = colCap;
    Clear(w->scrColPageBrk, colCap);
  }
}

// Resizing may move the blocks, so array pointers taken from the window record before the call
// must be read again after it.
bool ssGrowRowArrays(SSContext* ctx, int32_t need) {
  SSWindowRec* w = ctx->curWin;
  if (need <= w->allocRows) return true;
  // Capacity at least doubles, so a layout that asks for one more row at a time reallocates
  // rarely: with 40 held, a need of 41 gives 80 and a need of 100 gives 100.
  const int32_t n = w->allocRows, m = std::max(need, 2 * n);
  const TaskId task = OwnerTask(ctx);
  if (!(Resize<int16_t>(task, w->scrRowSheetRow, n, m, -1) &&
        Resize<uint16_t>(task, w->scrRowHeight, n, m, 0) &&
        Resize<uint8_t>(task, w->rowHdrDrawn, n, m, 0) &&
        Resize<uint8_t>(task, w->scrRowPageBrk, n, m, 0)))
    return false;
  w->allocRows = m;
  return true;
}

bool ssGrowColArrays(SSContext* ctx, int32_t need) {
  SSWindowRec* w = ctx->curWin;
  if (need <= w->allocCols) return true;
  // Columns grow by the same rule as rows, at least doubling, with their own count.
  const int32_t n = w->allocCols, m = std::max(need, 2 * n);
  const TaskId task = OwnerTask(ctx);
  if (!(Resize<int16_t>(task, w->scrColSheetCol, n, m, -1) &&
        Resize<uint8_t>(task, w->scrColWidth, n, m, 0) &&
        Resize<uint8_t>(task, w->scrColPageBrk, n, m, 0)))
    return false;
  w->allocCols = m;
  return true;
}

void ssReallocWinArrays(SSContext* ctx, int32_t oldRows, int32_t oldCols, int32_t rows,
                        int32_t cols, int forced) {
  SSWindowRec* w = ctx->curWin;
  const TaskId task = OwnerTask(ctx);
  const int32_t n = w->allocRows, m = w->allocCols;
  if (Resize<int16_t>(task, w->scrRowSheetRow, n, rows + 1, -1) &&
      Resize<uint16_t>(task, w->scrRowHeight, n, rows + 1, 0) &&
      Resize<uint8_t>(task, w->rowHdrDrawn, n, rows + 1, 0) &&
      Resize<uint8_t>(task, w->scrRowPageBrk, n, rows + 1, 0))
    w->allocRows = rows + 1;
  if (Resize<int16_t>(task, w->scrColSheetCol, m, cols + 1, -1) &&
      Resize<uint8_t>(task, w->scrColWidth, m, cols + 1, 0) &&
      Resize<uint8_t>(task, w->scrColPageBrk, m, cols + 1, 0))
    w->allocCols = cols + 1;
  // The old region count must be read before regionCount is overwritten below; both branches use
  // it to tell old entries from new ones.
  const int32_t oldRegions = w->regionCount;
  const int32_t regions = (rows + 1) * (cols + 1);
  if (forced) {
    // Only rows the old arrays really hold are copied.
    oldRows = std::max(oldRows, 0);
    oldCols = std::max(oldCols, 0);
    // The caller's old row count is capped by what the block holds: 60 cells at 8 columns are 7
    // full rows, even if oldRows says 10. Without the cap the copy would read past the old block.
    const int32_t cellRows = oldCols > 0 ? std::min(oldRows, w->allocCells / oldCols) : 0;
    const int32_t regionRows = std::min(oldRows + 1, oldRegions / (oldCols + 1));
    // Regions include the header strips, so this array has one row and one column more than the
    // cell arrays, and its stride is the column count plus 1.
    Reshape(task, w->rgnHilite, w->rgnHilite ? regionRows : 0, oldCols + 1, rows + 1, cols + 1);
    Reshape(task, w->scrCellId, w->scrCellId ? cellRows : 0, oldCols, rows, cols);
    Reshape(task, w->scrCellBorderDex, w->scrCellBorderDex ? cellRows : 0, oldCols, rows, cols);
  } else {
    // Here entries keep their flat index, not their row and column: after a change of column count
    // an old entry belongs to another position, so contents should not be relied on across such a
    // call.
    Resize<uint8_t>(task, w->rgnHilite, w->rgnHilite ? oldRegions : 0, regions, 0);
    Resize<int32_t>(task, w->scrCellId, w->allocCells, rows * cols, 0);
    Resize<int16_t>(task, w->scrCellBorderDex, w->allocCells, rows * cols, 0);
  }
  w->regionCount = regions;
  w->allocCells = std::max(rows * cols, 1);
}

// Widths are stored in characters: a width of 9 at 8 pixels per character with a gap of 1 takes 73
// pixels. Hit testing and pixel boxes both add up these values, so they agree on column edges.
int32_t ScrColPixels(const SSContext* ctx, const SSWindowRec* w, int c) {
  return w->scrColWidth[c] * ctx->units.charWidthPx + ctx->units.colGapPx;
}

// The stored height is in points and is converted first; the gap is added in pixels.
int32_t ScrRowPixels(SSContext* ctx, const SSWindowRec* w, int r) {
  return SSypointtopix(ctx, w->scrRowHeight[r]) + ctx->units.rowGapPx;
}

}  // namespace gridwork
