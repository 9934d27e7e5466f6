// The grid maps of the sheets: rows x columns block pointers, row-major, in
// the sheet's record. A cell at (r, c) belongs to block (r mod rows, c mod
// columns), so a block is a residue class spread over the whole sheet. A map
// is made by the first range entered on its sheet, sized from the sheet's
// cell count at that moment, and keeps that size until it is freed.
#include <algorithm>
#include <bit>

#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/grid_internal.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/plate_record.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// One span of block indexes, or two when the range wraps past the end.
struct Spans {
  uint32_t from[2];
  uint32_t to[2];
  int count;
};

Spans blockSpans(uint32_t start, uint32_t end, uint32_t n) {
  if (end < n) return {{start, 0}, {end, 0}, 1};
  if (end - start + 1 >= n) return {{0, 0}, {n - 1, 0}, 1};
  const uint32_t s = start % n, e = end % n;
  if (e >= s) return {{s, 0}, {e, 0}, 1};
  return {{s, 0}, {n - 1, e}, 2};
}

SSPlateRec* sheetRec(SSContext* ctx, int sheet) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || !g->sheets || sheet < 0 || sheet >= g->sheetCount) return nullptr;
  return &g->sheets[sheet];
}

// Slots a block of n entries holds, its count included: the next power of
// two, so that a block that keeps growing is reallocated log2 times, not at
// every entry. The capacity follows from the count, so blocks stay arrays
// of count and entries.
size_t blockSlots(int n) { return std::bit_ceil(static_cast<size_t>(n) + 1); }

void appendToBlock(SSContext* ctx, void** slot, SSGridRangeRec* rec) {
  auto* b = static_cast<SSGridBlock*>(*slot);
  const int n = GridBlockCount(b);
  if (!b || blockSlots(n + 1) != blockSlots(n)) {
    b = static_cast<SSGridBlock*>(
        TaskRealloc(OwnerTask(ctx), b, blockSlots(n + 1) * sizeof(SSGridBlock)));
  }
  b[0] = static_cast<SSGridBlock>(n + 1);
  b[1 + n] = reinterpret_cast<SSGridBlock>(rec);
  *slot = b;
}

}  // namespace

int ssGetNumGridMapRows(SSContext*, const SSPlateRec* sheet) {
  return sheet->cellCount < 1000 ? 100 : sheet->cellCount < 10000 ? 200 : 400;
}

int ssGetNumGridMapCols(SSContext*, const SSPlateRec* sheet) {
  return sheet->cellCount < 1000 ? 16 : sheet->cellCount < 10000 ? 32 : 40;
}

SSGridBlock* ssGetGridCellList(SSContext* ctx, int sheet, int row, int column) {
  SSPlateRec* p = sheetRec(ctx, sheet);
  if (!p || !p->gridMap || row < 0 || column < 0) return nullptr;
  const int r = row % p->gridMapHeight, c = column % p->gridMapWidth;
  return static_cast<SSGridBlock*>(p->gridMap[r * p->gridMapWidth + c]);
}

int ssGridCoordInRng(const SSRange* rg, int row, int column, int sheet) {
  return row >= rg->firstRow && row <= rg->lastRow && column >= rg->firstColumn &&
         column <= rg->lastColumn && sheet >= rg->firstSheet && sheet <= rg->lastSheet;
}

void ssDoAddRngToGrid(SSContext* ctx, const SSRange* range, SSGridRangeRec* rec) {
  SSDocGlobals* g = ctx->docGlobals;
  if (TestFlag(ctx, ctxflag::kGridSuspended) || !g || range->firstSheet < 0 ||
      range->firstSheet >= g->sheetCount)
    return;
  const int lastSheet = std::min<int>(range->lastSheet, g->sheetCount - 1);
  for (int s = range->firstSheet; s <= lastSheet; ++s) {
    SSPlateRec* p = &g->sheets[s];
    if (!p->gridMap) {
      p->gridMapHeight = static_cast<uint16_t>(ssGetNumGridMapRows(ctx, p));
      p->gridMapWidth = static_cast<uint16_t>(ssGetNumGridMapCols(ctx, p));
      p->gridMap = static_cast<void**>(TaskCalloc(
          OwnerTask(ctx), static_cast<size_t>(p->gridMapHeight) * p->gridMapWidth, sizeof(void*)));
    }
    const Spans rows = blockSpans(static_cast<uint32_t>(range->firstRow),
                                  static_cast<uint32_t>(range->lastRow), p->gridMapHeight);
    const Spans cols =
        blockSpans(static_cast<uint32_t>(static_cast<int32_t>(range->firstColumn)),
                   static_cast<uint32_t>(static_cast<int32_t>(range->lastColumn)), p->gridMapWidth);
    for (int i = 0; i < rows.count; ++i)
      for (uint32_t r = rows.from[i]; r <= rows.to[i]; ++r)
        for (int j = 0; j < cols.count; ++j)
          for (uint32_t c = cols.from[j]; c <= cols.to[j]; ++c)
            appendToBlock(ctx, &p->gridMap[r * p->gridMapWidth + c], rec);
  }
}

int ssVfyGridCellPtrs(SSContext* ctx, const SSRange* range, const SSGridRangeRec* rec) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || range->firstSheet < 0 || range->firstSheet >= g->sheetCount) {
    SS_FAULT(ctx);
    return 1;
  }
  const auto wanted = reinterpret_cast<SSGridBlock>(rec);
  const int lastSheet = std::min<int>(range->lastSheet, g->sheetCount - 1);
  for (int s = range->firstSheet; s <= lastSheet; ++s) {
    const SSPlateRec* p = &g->sheets[s];
    if (!p->gridMap) {
      SS_FAULT(ctx);
      continue;
    }
    const Spans rows = blockSpans(static_cast<uint32_t>(range->firstRow),
                                  static_cast<uint32_t>(range->lastRow), p->gridMapHeight);
    const Spans cols =
        blockSpans(static_cast<uint32_t>(static_cast<int32_t>(range->firstColumn)),
                   static_cast<uint32_t>(static_cast<int32_t>(range->lastColumn)), p->gridMapWidth);
    for (int i = 0; i < rows.count; ++i)
      for (uint32_t r = rows.from[i]; r <= rows.to[i]; ++r)
        for (int j = 0; j < cols.count; ++j)
          for (uint32_t c = cols.from[j]; c <= cols.to[j]; ++c) {
            const auto* b = static_cast<const SSGridBlock*>(p->gridMap[r * p->gridMapWidth + c]);
            // The blocks are sorted first (ssSortGridMap).
            if (!b || !std::binary_search(b + 1, b + 1 + GridBlockCount(b), wanted)) SS_FAULT(ctx);
          }
  }
  return 1;
}

namespace {

// Visits every block pointer of every sheet's map.
template <class Visit>
void forEachGridBlock(SSContext* ctx, Visit visit) {
  SSDocGlobals* g = ctx->docGlobals;
  for (int s = 0; g && g->sheets && s < g->sheetCount; ++s) {
    SSPlateRec* p = &g->sheets[s];
    if (!p->gridMap) continue;
    const int n = p->gridMapHeight * p->gridMapWidth;
    for (int i = 0; i < n; ++i) visit(p->gridMap[i]);
  }
}

}  // namespace

// Frees every block of every map; the maps and their sizes stay.
void ssFreeGridBlocks(SSContext* ctx) {
  forEachGridBlock(ctx, [ctx](void*& block) {
    TaskFree(OwnerTask(ctx), block);
    block = nullptr;
  });
}

void SSFreePlateGridMap(SSContext* ctx) {
  ssFreeGridBlocks(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  for (int s = 0; g && g->sheets && s < g->sheetCount; ++s) {
    SSPlateRec* p = &g->sheets[s];
    TaskFree(OwnerTask(ctx), p->gridMap);
    p->gridMap = nullptr;
    p->gridMapHeight = p->gridMapWidth = 0;
  }
}

void ssSortGridMap(SSContext* ctx) {
  forEachGridBlock(ctx, [](void*& block) {
    auto* b = static_cast<SSGridBlock*>(block);
    if (GridBlockCount(b) > 1) std::sort(b + 1, b + 1 + GridBlockCount(b));
  });
}

}  // namespace gridwork
