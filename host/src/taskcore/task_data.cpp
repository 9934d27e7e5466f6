// Per-task data kept by the runtime for the modules: the attached sheet
// instance uid, the task's other data id, their release functions (called at
// task end, see task_lifecycle.cpp) and the worksheet-function call counter,
// which lives in the task table (cleared with the entry) and is read without
// the runtime's mutex, like the rest of the table.
// Unknown tasks read as 0 and ignore writes.
#include "../internal/task_instances.h"
#include "scheduler.h"

using namespace host::tasks;

namespace {

template <typename Fn>
void WithTask(TaskId id, Fn fn) {
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  if (Task* task = rt.FindLocked(id)) fn(*task);
}

// The calling task's own record when `task` is it: its thread is running, so
// the record lives, and its instance binding is atomic (no mutex needed).
Task* Own(TaskId task) {
  Task* self = Self();
  return self != nullptr && self->id == task ? self : nullptr;
}

// A task whose entry of the task table is in use.
bool InTable(TaskId task) { return task > 0 && task < WQ_MAX_TASKS && TaskInfo[task].in_use != 0; }

}  // namespace

extern "C" {

HOST_API void WqSetTaskSSXData(TaskId task, int32_t uid, WqTaskDataFreeFunc freeFunc,
                               WqTaskDataOwnerFunc ownerFunc) {
  auto set = [&](Task& t) {
    t.ssx_uid.store(uid, std::memory_order_relaxed);
    if (freeFunc) t.ssx_free.store(freeFunc, std::memory_order_relaxed);
    if (ownerFunc) t.ssx_owner.store(ownerFunc, std::memory_order_relaxed);
  };
  if (Task* own = Own(task))
    set(*own);
  else
    WithTask(task, set);
}

HOST_API int32_t WqGetTaskSSXData(TaskId task) {
  if (Task* own = Own(task)) return own->ssx_uid.load(std::memory_order_relaxed);
  int32_t uid = 0;
  WithTask(task, [&](Task& t) { uid = t.ssx_uid.load(std::memory_order_relaxed); });
  return uid;
}

HOST_API void WqSetTaskData(TaskId task, int32_t dataId, WqTaskDataFreeFunc freeFunc,
                            WqTaskDataOwnerFunc ownerFunc) {
  WithTask(task, [&](Task& t) {
    t.data_id = dataId;
    if (freeFunc) t.data_free = freeFunc;
    if (ownerFunc) t.data_owner = ownerFunc;
  });
}

HOST_API int32_t WqGetTaskData(TaskId task) {
  int32_t id = 0;
  WithTask(task, [&](Task& t) { id = t.data_id; });
  return id;
}

HOST_API int32_t WqSSFuncCallCounter(TaskId task) {
  return InTable(task) ? TaskInfo[task].func_calls : 0;
}

HOST_API void WqSSSetFuncCallCounter(TaskId task, int32_t count) {
  if (!InTable(task)) return;
  TaskInfo[task].func_calls = count;
  if (count <= 0) TaskInfo[task].calling_builtin = 0;
}

HOST_API void WqSSSetTaskCallingBltinFunc(TaskId task) {
  if (InTable(task)) TaskInfo[task].calling_builtin = 1;
}

}  // extern "C"

namespace host {

TaskId TaskInstanceOwner(TaskId task, int32_t uid) {
  WqTaskDataOwnerFunc owner = nullptr;
  if (Task* own = Own(task))
    owner = own->ssx_owner.load(std::memory_order_relaxed);
  else
    WithTask(task, [&](Task& t) { owner = t.ssx_owner.load(std::memory_order_relaxed); });
  return owner != nullptr && uid > 0 ? owner(uid) : 0;
}

}  // namespace host
