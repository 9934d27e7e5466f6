// Shared formulas: identical compiled formulas (SSFormulaObj, object type 3)
// share one object with a reference count. The pool is the handle-table slot
// 284: an int array of bucket arrays of formula ids (128 at first, doubling
// as the pool fills), keyed by a hash of the object with both counts zero.
//
// Invariants: two pooled formulas differ in content unless one gained a
// real-time count after it was pooled; a formula leaves its bucket in the
// step that frees it, and gives back the strings its tokens hold.
#pragma once

#include <cstdint>

#include "model/object_heap.h"
#include "model/ss_context.h"

namespace gridwork {

struct SSFormulaObj {
  int32_t refCount;
  uint16_t flags;   // 1: calls a macro-language function
  int16_t rtCount;  // real-time and multi-value calls, set at registration
  int32_t size;     // object size: 16 + the stored tokens
  int32_t reserved;
  // tokens follow from byte 16
};
static_assert(sizeof(SSFormulaObj) == 16);

inline uint8_t* FormulaTokens(SSFormulaObj* f) { return reinterpret_cast<uint8_t*>(f + 1); }

// The pooled formula equal to the fresh one (which is then freed), or the
// fresh one registered. Counts are unchanged: the holder calls form_in_use.
uint32_t shareform(SSContext* ctx, uint32_t id);
int32_t form_in_use(SSContext* ctx, uint32_t id);
// Drops one reference; at 0 the formula is journalled, its strings are
// released and it is freed.
void formfree(SSContext* ctx, uint32_t id);
int formIsShared(SSContext* ctx, uint32_t id);
// The formula object of the id, or null when the id names none.
inline SSFormulaObj* FormulaObj(SSContext* ctx, uint32_t id) {
  if (!OMIsLive(ctx->heap, id) ||
      (ObjTypeWord(ctx, id) & kOMTypeMask) != static_cast<uint16_t>(OMType::kFormula))
    return nullptr;
  return static_cast<SSFormulaObj*>(ObjPtr(ctx, id));
}

}  // namespace gridwork
