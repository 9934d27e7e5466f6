// Range arithmetic (range_arith.h).
#include "model/range_arith.h"

#include "model/doc_globals.h"
#include "model/range_overlap.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

template <typename T>
T Clamp(T v, int lo, int hi) {
  return static_cast<T>(v < lo ? lo : (v > hi ? hi : v));
}

template <typename T>
void Order(T& a, T& b) {
  if (a > b) {
    const T t = a;
    a = b;
    b = t;
  }
}

}  // namespace

int64_t RngSize(SSContext*, const SSRange* r) {
  return static_cast<int64_t>(r->lastColumn - r->firstColumn + 1) *
         (static_cast<int64_t>(r->lastRow) - r->firstRow + 1) * (r->lastSheet - r->firstSheet + 1);
}

void RngToCoord(SSContext*, const SSRange* r, SSCoord* out) {
  out->row = r->firstRow;
  out->column = r->firstColumn;
  out->sheet = r->firstSheet;
}

void RangeToCell(SSContext* ctx, const SSRange* r, SSCoord* out) { RngToCoord(ctx, r, out); }

void CoordToRng(SSContext*, const SSCoord* a, SSRange* out) {
  out->firstRow = out->lastRow = a->row;
  out->firstColumn = out->lastColumn = a->column;
  out->firstSheet = out->lastSheet = a->sheet;
}

void ssVfyEntireRng(SSContext*, SSRange* r) {
  r->firstColumn = Clamp(r->firstColumn, 0, kMaxColumn);
  r->lastColumn = Clamp(r->lastColumn, 0, kMaxColumn);
  r->firstRow = Clamp(r->firstRow, 0, kMaxRow);
  r->lastRow = Clamp(r->lastRow, 0, kMaxRow);
  r->firstSheet = Clamp(r->firstSheet, 0, kMaxSheet);
  r->lastSheet = Clamp(r->lastSheet, 0, kMaxSheet);
}

void ssVfySwapRange(SSRange* r) {
  Order(r->firstRow, r->lastRow);
  Order(r->firstColumn, r->lastColumn);
  Order(r->firstSheet, r->lastSheet);
}

int ssTruncRangeToBounds(SSContext* ctx, SSRange* r) {
  const SSDocGlobals* g = ctx->docGlobals;
  const SSRange used{0, g->lastRow, 0, 0, g->lastColumn, g->highestSheet};
  if (RngXRng(ctx, r, &used) == 0) return 0;
  r->firstRow = Clamp(r->firstRow, 0, used.lastRow);
  r->lastRow = Clamp(r->lastRow, 0, used.lastRow);
  r->firstColumn = Clamp(r->firstColumn, 0, used.lastColumn);
  r->lastColumn = Clamp(r->lastColumn, 0, used.lastColumn);
  r->firstSheet = Clamp(r->firstSheet, 0, used.lastSheet);
  r->lastSheet = Clamp(r->lastSheet, 0, used.lastSheet);
  return 1;
}

}  // namespace gridwork
