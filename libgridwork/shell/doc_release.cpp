// Releasing a document. The feed side is told first that the task's
// real-time items go; the undo journal's file is closed and deleted.
#include "shell/doc_release.h"

#include "files/save_tidy.h"
#include "formula/recalc/cell_timers.h"
#include "functions/lookup_index.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "printing/inset.h"
#include "shell/doc_teardown.h"

namespace gridwork {

// Empties a context of its document but leaves the context fit for ssReInitDocStuff: freed
// pointers become null and the queues start afresh. Contents reached through docGlobals are
// released while the globals, the heap and the pools still exist, because their handles are
// resolved there.
void SSFreeDocSpecificStuff(SSContext* ctx) {
  const TaskId task = OwnerTask(ctx);
  // The argument is a value made for this call and is freed here after it.
  MoxData uid = WqMakeIntData(WqMyTaskUID());
  MoxCallByName("rt_toss_all_task_items$", nullptr, 1, uid);
  WqFreeData(uid);
  ssFreeUndoJournal(ctx);
  TaskFree(task, ctx->scratch);
  ctx->scratch = nullptr;
  TaskFree(task, ctx->ui.drag.savedObject);
  ctx->ui.drag.savedObject = nullptr;
  TaskFree(task, ctx->ui.drag.rangeObject);
  ctx->ui.drag.rangeObject = nullptr;
  TaskFree(task, ctx->ui.drag.pendingObject);
  ctx->ui.drag.pendingObject = nullptr;
  ssFreeLookupIndexes(ctx);
  SetFlag(ctx, ctxflag::kTempView, false);
  // Null when no document was made or it was already released; then there are no contents to walk.
  if (ctx->docGlobals) {
    ssFreeInsetViews(ctx);
    DelTemps(ctx);
    SSFreeAlloced(ctx);
  }
  memClose(ctx, 0, ctx->cellPool);
  TaskFree(task, ctx->docGlobals);
  ctx->docGlobals = nullptr;
  // These two are only cleared, not freed, so that nothing keeps pointing at the old document's
  // data.
  ctx->locale = nullptr;
  ctx->numFormat.currency = nullptr;
  if (ctx->cellPool) WqPoolDestroy(ctx->cellPool);
  if (ctx->nodePool) WqPoolDestroy(ctx->nodePool);
  ctx->cellPool = nullptr;
  ctx->nodePool = nullptr;
  // Each slot owns a pool that is reachable only through the slot, so the pool is destroyed first.
  for (SSBksSlot*& slot : ctx->whatIfSlots) {
    if (!slot) continue;
    if (slot->pool) WqPoolDestroy(slot->pool);
    TaskFree(task, slot);
    slot = nullptr;
  }
  for (MoxData* value : {&ctx->calls.callError, &ctx->calls.rtPending}) {
    WqTaskFreeData(task, *value);
    *value = 0;
  }
  for (MoxData& value : ctx->macro.javaValues) {
    WqTaskFreeData(task, value);
    value = 0;
  }
  ctx->queues.natural = SSObsList{};
  ctx->queues.onScreen = SSObsList{};
  ctx->queues.obsoleteCount = 0;
  TossAttrPool(ctx);
  SSTossTodoList(ctx);
}

}  // namespace gridwork
