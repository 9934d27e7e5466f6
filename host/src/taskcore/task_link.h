// Links from the memory, value and interpreter families to the task runtime
// below them: the calling task, read through a hidden function of the runtime
// (a direct call rather than one through the exported DezoMyPid), and the
// task-end hooks they register at first use.
#pragma once

#include <atomic>

#include "../internal/task_hooks.h"
#include "host/tasks.h"

namespace host {

// What DezoMyPid answers: the calling thread's task context, 0 outside a task.
TaskId CallingTaskContext() __attribute__((visibility("hidden")));

// The calling task, 0 outside a task.
inline TaskId CurrentTask() { return CallingTaskContext(); }

// Registers `hook` with the task runtime the first time it is called with
// this flag. Called at first use rather than from a static initializer, so
// that the runtime's hook list is certainly constructed.
inline void RegisterTaskEndHookOnce(std::atomic<bool>& registered, TaskEndHook hook) {
  if (registered.load(std::memory_order_acquire)) return;
  if (registered.exchange(true, std::memory_order_acq_rel)) return;
  RegisterTaskEndHook(hook);
}

}  // namespace host
