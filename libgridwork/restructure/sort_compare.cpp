// The key values and the comparisons of sorting. A comparison decides by the
// first key whose values differ (two texts by the host's collation), that
// key's direction applied; entries equal on every key keep their old order
// whatever the directions, so no two entries ever compare equal.
#include <cstring>

#include "formula/eval/evaluator.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "restructure/sort_range.h"

namespace gridwork {

namespace {

// Turns cells into sort keys and orders sort entries by them. ssGetValue yields a number for each
// cell, with one shared key for texts, and LongCompareStrings goes back to the cells to compare
// the texts themselves. The DoNCompare callbacks receive two bare entry pointers, so they fetch
// the context from this thread-local. An SSSortScope must therefore be alive on the same thread
// while they run.
thread_local SSContext* sortingCtx = nullptr;

}  // namespace

// The previous context is saved and restored, so a sort started inside another does not disturb
// the outer one.
SSSortScope::SSSortScope(SSContext* ctx) : saved_(sortingCtx) { sortingCtx = ctx; }
SSSortScope::~SSSortScope() { sortingCtx = saved_; }
SSContext* ssSortingContext() { return sortingCtx; }

namespace {

uint32_t indexOf(const uint8_t* e) {
  uint32_t v;
  std::memcpy(&v, e, 4);
  return v;
}

// The text at the key position of an entry.
const char* textAt(SSContext* ctx, const uint8_t* e, int byRows, int key) {
  // An entry begins with a 4-byte row or column index followed by a 2-byte sheet; memcpy avoids
  // alignment demands on the byte buffer.
  int16_t sheet;
  std::memcpy(&sheet, e + 4, 2);
  const auto index = static_cast<int32_t>(indexOf(e));
  const uint32_t id = byRows ? GetCell(ctx, key, index, sheet) : GetCell(ctx, index, key, sheet);
  if (id == 0) return "";
  const SSCell* c = CellPtr(ctx, id);
  if (c->kind == Kind(SSCellKind::kTextNormal))
    return SharedText(ctx, static_cast<uint32_t>(c->value));
  return CellIsText(ctx, c->kind) ? SharedText(ctx, static_cast<uint32_t>(c->objId)) : "";
}

}  // namespace

double ssGetValue(SSContext* ctx, uint32_t cellId, int sheet, int32_t row, int column, int* text) {
  *text = 0;
  if (cellId == 0) return sSPLFLOOR;
  SSCell* c = CellPtr(ctx, cellId);
  // In calcMode 1 an obsolete formula is calculated first, so that its key is current; the cell
  // pointer is then fetched again.
  if (CellIsFormula(ctx, c->kind) && (c->flags & cellflag::kObsolete) &&
      ctx->docGlobals->calcMode == 1) {
    CalcCell(ctx, cellId, column, row, sheet);
    c = CellPtr(ctx, cellId);
  }
  const int kind = c->kind;
  // Empty and error cells share the key of a missing cell, so they tie on this key.
  if (kind == Kind(SSCellKind::kEmpty) || (kind >= kStateError && kind <= kStateDb3))
    return sSPLFLOOR;
  if (kind == Kind(SSCellKind::kText) || kind == kStateText) {
    *text = 1;
    return kSortTextKey;
  }
  // Every non-zero value becomes 1, so cells of this kind have just two possible keys.
  if (kind == Kind(SSCellKind::kInvalid)) return c->value == 0.0 ? 0.0 : 1.0;
  return c->value;
}

double SSGetValue(SSContext* ctx, uint32_t cellId, int sheet, int32_t row, int column) {
  int text = 0;
  return ssGetValue(ctx, cellId, sheet, row, column, &text);
}

int LongCompareStrings(SSContext* ctx, const uint8_t* a, const uint8_t* b, int byRows, int key) {
  return Istrcmp(textAt(ctx, a, byRows, key), textAt(ctx, b, byRows, key), WqLanguage,
                 ctx->sort.caseSensitive);
}

int Do1Compare(const void* a, const void* b) {
  SSContext* ctx = ssSortingContext();
  return ssCompareEntries<1>(ctx, ctx->sort, static_cast<const uint8_t*>(a),
                             static_cast<const uint8_t*>(b));
}
int Do2Compare(const void* a, const void* b) {
  SSContext* ctx = ssSortingContext();
  return ssCompareEntries<2>(ctx, ctx->sort, static_cast<const uint8_t*>(a),
                             static_cast<const uint8_t*>(b));
}
int Do3Compare(const void* a, const void* b) {
  SSContext* ctx = ssSortingContext();
  return ssCompareEntries<3>(ctx, ctx->sort, static_cast<const uint8_t*>(a),
                             static_cast<const uint8_t*>(b));
}

}  // namespace gridwork
