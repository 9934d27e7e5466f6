// Per-task data kept by the runtime for the modules: the attached sheet
// instance uid, the task's other data id, their release functions (called at
// task end, see task_lifecycle.cpp) and the worksheet-function call counter.
// Unknown tasks read as 0 and ignore writes.
#include "scheduler.h"

using namespace host::tasks;

namespace {

template <typename Fn>
void WithTask(TaskId id, Fn fn) {
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  if (Task* task = rt.FindLocked(id)) fn(*task);
}

}  // namespace

extern "C" {

HOST_API void WqSetTaskSSXData(TaskId task, int32_t uid, WqTaskDataFreeFunc freeFunc,
                               WqTaskDataOwnerFunc ownerFunc) {
  WithTask(task, [&](Task& t) {
    t.ssx_uid = uid;
    if (freeFunc) t.ssx_free = freeFunc;
    if (ownerFunc) t.ssx_owner = ownerFunc;
  });
}

HOST_API int32_t WqGetTaskSSXData(TaskId task) {
  int32_t uid = 0;
  WithTask(task, [&](Task& t) { uid = t.ssx_uid; });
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
  int32_t count = 0;
  WithTask(task, [&](Task& t) { count = t.func_calls; });
  return count;
}

HOST_API void WqSSSetFuncCallCounter(TaskId task, int32_t count) {
  WithTask(task, [&](Task& t) {
    t.func_calls = count;
    if (count <= 0) t.calling_builtin = false;
  });
}

HOST_API void WqSSSetTaskCallingBltinFunc(TaskId task) {
  WithTask(task, [&](Task& t) { t.calling_builtin = true; });
}

}  // extern "C"
