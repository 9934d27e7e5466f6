// Links from the memory, value and interpreter families to the task runtime.
//
// The runtime's calling task and `host::RegisterTaskEndHook` are referenced
// weakly: these families build, link and are testable on their own, and use
// the runtime as soon as it is part of the same library. Without it the
// current task is 0 and no task-end hook runs (tests release explicitly).
// The calling task is read through a hidden function of the runtime, a
// direct call rather than one through the exported DezoMyPid.
#pragma once

#include <atomic>

#include "../internal/task_hooks.h"
#include "host/tasks.h"

namespace host {

// What DezoMyPid answers: the calling thread's task context, 0 outside a task.
TaskId CallingTaskContext() __attribute__((weak, visibility("hidden")));

void RegisterTaskEndHook(TaskEndHook hook) __attribute__((weak));

// The calling task, 0 outside a task or without the task runtime.
inline TaskId CurrentTask() { return &CallingTaskContext != nullptr ? CallingTaskContext() : 0; }

// Registers `hook` with the task runtime the first time it is called with
// this flag. Called at first use rather than from a static initializer, so
// that the runtime's hook list is certainly constructed.
inline void RegisterTaskEndHookOnce(std::atomic<bool>& registered, TaskEndHook hook) {
  if (registered.load(std::memory_order_acquire)) return;
  if (registered.exchange(true, std::memory_order_acq_rel)) return;
  if (&RegisterTaskEndHook != nullptr) RegisterTaskEndHook(hook);
}

}  // namespace host
