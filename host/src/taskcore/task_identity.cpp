// Task ids, uids, task trees, the context a task runs in, the active task and
// the waits-on relation. DezoMyPid is a thread-local read; everything about
// other tasks is read under the runtime's mutex.
#include "scheduler.h"
#include "task_link.h"
#include "task_pend.h"

using namespace host::tasks;

namespace host {

// This is the context set by VfyContext, which can differ from the task's real id; WqInTask gives
// the real one.
TaskId CallingTaskContext() {
  const Task* self = tasks::Self();
  return self ? self->context.load(std::memory_order_relaxed) : 0;
}

}  // namespace host

namespace host::tasks {

// Marks the calling task as waiting on `on` for the scope's lifetime. Scopes nest because each
// restores the value it found: 0, then 5, then 8, back to 5, back to 0. They must end on the same
// thread, in reverse order. The mutex is needed because other tasks follow pended_on.
PendScope::PendScope(TaskId on) {
  Task* self = Self();
  if (!self) return;
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  saved_ = self->pended_on;
  self->pended_on = on;
}

PendScope::~PendScope() {
  Task* self = Self();
  if (!self) return;
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  self->pended_on = saved_;
}

}  // namespace host::tasks

extern "C" {

HOST_API TaskId DezoMyPid(void) { return host::CallingTaskContext(); }

HOST_API TaskId WqInTask(void) {
  Task* self = Self();
  return self ? self->id : 0;
}

HOST_API TaskId DezoTopPidFromPid(TaskId task) {
  Task* self = Self();
  if (self && task == self->id) return self->top;  // top is written only by its owner
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  Task* found = rt.FindLocked(task);
  return found ? found->top : 0;
}

HOST_API int32_t DezoUIDPid(TaskId task) {
  Task* self = Self();
  if (self && task == self->id) return self->uid;
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  Task* found = rt.FindLocked(task);
  return found ? found->uid : 0;
}

HOST_API TaskId DezoPidFromUID(int32_t uid) {
  // The uid > 0 test keeps 0 from matching anything, as FindByUidLocked does on the slower path.
  if (Task* self = Self(); self && uid > 0 && self->uid == uid)
    return self->id;  // fixed at placement
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  Task* found = rt.FindByUidLocked(uid);
  return found ? found->id : 0;
}

// Follows the context: after VfyContext(5) this is the uid of task 5, or 0 once that task is gone.
HOST_API int32_t WqMyTaskUID(void) { return DezoUIDPid(DezoMyPid()); }

HOST_API void WqMakeMeTopLevelTask(int on) {
  Task* self = Self();
  if (!self) return;
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  // Switching off rejoins the parent's tree: a parent 3 whose top is 2 gives top 2. With no parent
  // left in the table, the task stays its own top.
  Task* parent = on ? nullptr : rt.FindLocked(self->parent);
  self->top = parent ? parent->top : self->id;
}

// Returns -1 and changes nothing for an id without a task, 0 included.
HOST_API int VfyContext(TaskId task) {
  Task* self = Self();
  if (!self) return -1;
  if (task == self->id) {  // the task's own context: nothing to look up
    self->context.store(task, std::memory_order_relaxed);
    THIMpid = task;
    return 0;
  }
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  if (task != self->id && !rt.FindLocked(task)) return -1;
  self->context.store(task, std::memory_order_relaxed);
  // WaitForBatonLocked sets THIMpid again from the stored context whenever this task resumes, so
  // both must be changed together.
  THIMpid = task;
  return 0;
}

HOST_API void WqSetMeAsActiveTask(void) {
  // The context becomes active, not necessarily the caller's own id. FinishTask resets it to 0
  // when that task ends.
  TaskId me = DezoMyPid();
  if (me == 0) return;
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  Runtime::Get().active = me;
}

HOST_API TaskId WqActiveTask(void) {
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  return Runtime::Get().active;
}

// Follows pended_on from task1. If 2 waits on 4 and 4 on 7, then (2, 7) is 1 when transitive and 0
// otherwise. An existing task counts as pended on itself.
HOST_API int ACTask1PendedOnTask2(TaskId task1, TaskId task2, int transitive) {
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  if (!rt.FindLocked(task1) || !rt.FindLocked(task2)) return 0;
  if (task1 == task2) return 1;
  TaskId current = task1;
  for (int step = 0; step < WQ_MAX_TASKS; ++step) {  // bounded: a cycle ends the walk
    Task* waiting = rt.FindLocked(current);
    if (!waiting || waiting->pended_on == 0) return 0;
    if (waiting->pended_on == task2) return 1;
    if (!transitive) return 0;
    current = waiting->pended_on;
  }
  return 0;
}

}  // extern "C"
