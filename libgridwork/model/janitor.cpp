// Free slots of growable arrays and the idle pass that compacts them.
//
// FF-removal marks an element free in place (all bytes 0xFF) and registers the
// array, once, in the document's list of arrays with free slots (handle 269).
// The idle pass compacts the registered arrays whose share of free slots is
// large enough, keeping each array's id, and starts a new empty list. The list
// never registers itself; an entry of -1 in it is a free slot of its own.
//
// Compaction builds the dense block before it releases the old one and then
// registers it under the freed id (freed ids are reused last-freed-first), so
// a refused allocation leaves the array as it was.
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/formula_calls.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

int32_t SSGMTOffset = 0;

namespace {

uint32_t freeSlotList(SSContext* ctx) {
  return ctx->docGlobals ? static_cast<uint32_t>(ctx->docGlobals->handles[handle::kFreeSlotArrays])
                         : 0;
}

bool allFF(const uint8_t* p, int32_t n) {
  for (int32_t k = 0; k < n; ++k)
    if (p[k] != 0xFF) return false;
  return true;
}

// Copies the live elements of `a` into the fresh array `dense` of `live`
// elements: int arrays in order skipping -1, others from the end backwards
// skipping all-0xFF elements, so survivors keep their order either way.
void copyLive(zArray* a, zArray* dense, int32_t live) {
  const int32_t es = a->elemSize;
  uint8_t* from = zElements(a);
  uint8_t* to = zElements(dense);
  if (a->intFlag) {
    int32_t n = 0;
    for (int32_t i = 0; i < a->count && n < live; ++i) {
      int32_t v;
      std::memcpy(&v, from + int64_t(i) * es, sizeof v);
      if (v != -1) std::memcpy(to + int64_t(n++) * es, &v, sizeof v);
    }
    return;
  }
  int32_t next = live - 1;
  for (int32_t i = a->count - 1; i >= 0 && next >= 0; --i) {
    const uint8_t* e = from + int64_t(i) * es;
    if (!allFF(e, es)) std::memcpy(to + int64_t(next--) * es, e, static_cast<size_t>(es));
  }
}

}  // namespace

int32_t FFRmvElement(SSContext* ctx, uint32_t id, int32_t i) {
  if (i < 0) return 0;
  SSFreeSlotPattern& pattern = ctx->freeSlots;
  if (!pattern.filled) {
    std::memset(pattern.bytes, 0xFF, sizeof pattern.bytes);
    pattern.filled = 1;
  }
  zArray* a = zArrayHeader(ctx, id);
  if (!a) return 0;
  if (a->elemSize > kFreeSlotPatternSize) {
    SS_FAULT(ctx);  // refused: the pattern is shorter than the element
    return a->count - std::abs(a->freeSlots);
  }
  uint32_t list = freeSlotList(ctx);
  if (id != list && a->freeSlots >= 0 && list != 0) {
    int32_t entry = static_cast<int32_t>(id);
    zWriteArray(ctx, list, -1, &entry);
    a = static_cast<zArray*>(ObjPtr(ctx, id));
    a->freeSlots = -a->freeSlots;
  }
  a->freeSlots--;
  zWriteArray(ctx, id, i, pattern.bytes);
  a = static_cast<zArray*>(ObjPtr(ctx, id));
  return a->count - std::abs(a->freeSlots);
}

int array_qualified(SSContext* ctx, uint32_t id) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a) return 0;
  const int32_t count = a->count;
  if (count > 12) {
    float ratio = static_cast<float>(std::abs(a->freeSlots)) / static_cast<float>(count);
    if (ratio >= (count <= 100 ? 0.4f : 0.2f)) return 1;
  }
  a->freeSlots = std::abs(a->freeSlots);
  return 0;
}

void DenseArray(SSContext* ctx, uint32_t id) {
  zArray* a = zArrayHeader(ctx, id);
  if (!a) return;
  int32_t live = a->count - std::abs(a->freeSlots);
  if (live < 0) {
    SS_FAULT(ctx);
    live = 0;
  }
  const int32_t size = static_cast<int32_t>(sizeof(zArray)) + live * a->elemSize;
  auto* dense = static_cast<zArray*>(TaskAlloc(ctx->heap.ownerTask, static_cast<size_t>(size)));
  if (!dense) {
    memErr = kMemErrAllocFailed;
    if (OM2[1]) OMcrash(kMemErrAllocFailed);
    return;
  }
  std::memset(dense, 0, static_cast<size_t>(size));
  dense->intFlag = a->intFlag;
  dense->count = live;
  dense->elemSize = a->elemSize;
  copyLive(a, dense, live);

  objFree(ctx, id);
  uint32_t newId = OMnewObj(ctx, size, uint16_t(OMType::kCell), 0, nullptr, dense);
  if (newId == 0) {
    TaskFree(ctx->heap.ownerTask, dense);
    SS_FAULT(ctx);
    return;
  }
  SetType(ctx, newId, int(OMType::kArray), 0);
  if (newId != id) SS_FAULT(ctx);
}

void Janitor(SSContext* ctx) {
  ssSetGMTOffset();
  uint32_t list = freeSlotList(ctx);
  if (list != 0 && zSizeArray(ctx, list) > 0) {
    for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i) {
      int32_t entry = zReadArray(ctx, list, nullptr, i, nullptr);
      if (entry != -1 && array_qualified(ctx, static_cast<uint32_t>(entry)))
        DenseArray(ctx, static_cast<uint32_t>(entry));
    }
    KillArray(ctx, list);
    ctx->docGlobals->handles[handle::kFreeSlotArrays] =
        static_cast<int32_t>(xMakeArray(ctx, 4, 0, 512, 512, 1));
  }
  if (ctx->arrayFormulas.tableNeedsShrink) {
    FormulaShrinkArrayFormulaTable(ctx);
    ctx->arrayFormulas.tableNeedsShrink = 0;
  }
  FormulaCleanUpRngHash(ctx);
}

void ssSetGMTOffset() {
  tzset();
  SSGMTOffset = static_cast<int32_t>(-timezone);
}

// Whole rows (first column -1) cover every column.
void AddRngHash(SSContext*, uint16_t* mask, const SSRange* range) {
  if (range->firstColumn < 0) {
    *mask = 0xFFFF;
    return;
  }
  for (int32_t c = range->firstColumn; c <= range->lastColumn && c < range->firstColumn + 16; ++c)
    *mask = static_cast<uint16_t>(*mask | (1u << (c % 16)));
}

void AddBackToEmpt(SSContext*) {}
void SetReftoEmpt(SSContext*) {}
void PutEmptyTag(SSContext*) {}

}  // namespace gridwork
