// The Java client's window record: making, freeing and rebuilding it.
#include "model/java_client/java_client_rec.h"

#include "host/memory.h"
#include "host/tasks.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

SSJavaClientRec* JavaCreateTaskInfo(SSContext* ctx, SSWindowRec* w) {
  // The zero fill matters: null pendingSheets entries mean no row list yet, and SSFreeJavaInfo may
  // run before anything is noted.
  auto* rec = static_cast<SSJavaClientRec*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSJavaClientRec)));
  if (rec == nullptr) return nullptr;
  rec->loadState = kJavaInitialLoad | kJavaMorePending;
  rec->poolsSent = 1;
  // Sheet 0 is a real sheet, so none is -1; RowListFor raises it with max.
  rec->lastPendingSheet = -1;
  rec->lastUndoKind = -1;
  rec->objectFlush = 1;
  const TaskId running = WqInTask();
  if (running > 0 && running < WQ_MAX_TASKS) rec->boundWord = TaskInfo[running].bound_win;
  // Overwrites the pointer without freeing, so the window must have no record on entry; NoteSlow
  // calls this only when it is null.
  w->javaClient = rec;
  ctx->macro.javaSelectionNotify = 1;
  return rec;
}

void ssFreeJavaRowList(SSContext* ctx, SSJavaClientRec* rec, int sheet) {
  SSJavaRowList* list = rec->pendingSheets[sheet];
  if (list == nullptr) return;
  const TaskId task = OwnerTask(ctx);
  // Rows never noted have null slots: a first note in row 5 makes count 6 and leaves slots 0 to 4
  // null.
  for (int32_t i = 0; i < list->count; ++i)
    if (list->rows[i] != nullptr) TaskFree(task, list->rows[i]);
  TaskFree(task, list->rows);
  TaskFree(task, list);
  rec->pendingSheets[sheet] = nullptr;
}

void SSFreeJavaInfo(SSContext* ctx, SSWindowRec* w) {
  SSJavaClientRec* rec = w->javaClient;
  if (rec == nullptr) return;
  for (int s = 0; s < kJavaSheets; ++s) ssFreeJavaRowList(ctx, rec, s);
  TaskFree(OwnerTask(ctx), rec->panes);
  TaskFree(OwnerTask(ctx), rec);
  w->javaClient = nullptr;
}

}  // namespace gridwork
