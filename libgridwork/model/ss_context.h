// The sheet context: one zero-filled record per sheet task or windowless sheet
// instance, allocated in the owning task's heap. Its first word is the instance
// uid; the object heap follows at once, so every function that holds the
// context reaches the heap directly (its first field is the owner task).
//
// This record is extended by the sheet-context work: each subsystem adds its
// state as a sub-record of its own after the ones below, so the leading fields
// keep their place.
#pragma once

#include <cstdint>

#include "formula/array_formulas.h"
#include "model/object_heap.h"
#include "model/zarray.h"

namespace gridwork {

struct SSDocGlobals;

struct SSContext {
  int32_t instanceUid;
  OMHeap heap;
  SSDocGlobals* docGlobals;
  SSFreeSlotPattern freeSlots;
  SSArrayFormulaState arrayFormulas;
  // The sheet-context work appends the other subsystems' sub-records here.
};

// Hot-path access by id: two table lookups, no checks.
inline void* ObjPtr(const SSContext* ctx, uint32_t id) { return ctx->heap.objects[id]; }
inline uint16_t ObjTypeWord(const SSContext* ctx, uint32_t id) { return ctx->heap.types[id]; }

}  // namespace gridwork
