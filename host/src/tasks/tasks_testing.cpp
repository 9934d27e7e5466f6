// The task runtime's test API: ended tasks, live tasks, queued messages and
// waiting for a task's end (the events are in task_events.cpp).
#include "host/testing/tasks_testing.h"

#include "../internal/task_hooks.h"
#include "scheduler.h"
#include "task_exit.h"

using namespace host::tasks;

namespace hosttest {
namespace {

// Gives tests a view of the task runtime: what has ended, what is live, how many messages wait,
// and two blocking waits. Each query reads under the runtime's mutex, so its answer may be out of
// date once returned. The waits hold on to a task by its uid, because an id alone could come to
// name a different task. A caller that is itself a task blocks through the scheduler, while
// another thread sleeps on the shared ended_cv.
TaskEnd ToTaskEnd(const EndRecord& record) {
  TaskEndCause cause = TaskEndCause::kReturned;
  if (record.cause == EndCause::kExited) cause = TaskEndCause::kExited;
  if (record.cause == EndCause::kFailed) cause = TaskEndCause::kFailed;
  return {record.id, record.uid, record.name, record.status, cause};
}

}  // namespace

std::vector<TaskEnd> EndedTasks() {
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  std::vector<TaskEnd> ends;
  for (const EndRecord& record : rt.ended) ends.push_back(ToTaskEnd(record));
  return ends;
}

std::optional<TaskEnd> TaskEndOf(int32_t uid) {
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  for (const EndRecord& record : rt.ended) {
    if (record.uid == uid) return ToTaskEnd(record);
  }
  return std::nullopt;
}

std::vector<TaskId> LiveTasks() {
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  std::vector<TaskId> ids;
  // Starts at 1, so id 0 is never reported, and the ids come out in ascending order.
  for (TaskId id = 1; id < WQ_MAX_TASKS; ++id) {
    if (rt.slots[id]) ids.push_back(id);
  }
  return ids;
}

size_t QueuedMessages(TaskId task) {
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  Task* found = rt.FindLocked(task);
  return found ? found->inbox.size() : 0;
}

bool WaitTaskEnded(TaskId task, int timeoutMs) {
  RaisePendingExit();
  Runtime& rt = Runtime::Get();
  const Deadline deadline = DeadlineAfter(timeoutMs);
  std::unique_lock<std::mutex> lock(rt.mu);
  Task* target = rt.FindLocked(task);
  // An id that names no task counts as ended, so a task that finished before the call gives true
  // at once.
  if (!target) return true;
  const int32_t uid = target->uid;
  auto gone = [&] {
    Task* now = rt.FindLocked(task);
    return !now || now->uid != uid;
  };
  Task* self = Self();
  // A task cannot outlive its own end to see it, so waiting for itself fails at once instead of
  // blocking.
  if (self == target) return false;
  if (self) {
    rt.BlockLocked(lock, self, WaitKind::kTaskEnd, deadline, gone);
  } else if (deadline) {
    rt.ended_cv.wait_until(lock, *deadline, gone);
  } else {
    rt.ended_cv.wait(lock, gone);
  }
  // Tests again instead of using the wait's result: after a timeout this is false unless the task
  // has gone by then.
  return gone();
}

bool WaitTaskReady(TaskId task, int timeoutMs) {
  RaisePendingExit();
  Runtime& rt = Runtime::Get();
  const Deadline deadline = DeadlineAfter(timeoutMs);
  std::unique_lock<std::mutex> lock(rt.mu);
  Task* target = rt.FindLocked(task);
  if (!target) return false;
  const int32_t uid = target->uid;
  auto settled = [&] {
    Task* now = rt.FindLocked(task);
    // The end of the task stops the wait too, as a task that is gone can no longer become ready.
    return !now || now->uid != uid || now->started_ok;
  };
  Task* self = Self();
  if (self == target) return target->started_ok;
  if (self) {
    rt.BlockLocked(lock, self, WaitKind::kTaskReady, deadline, settled);
  } else if (deadline) {
    rt.ended_cv.wait_until(lock, *deadline, settled);
  } else {
    rt.ended_cv.wait(lock, settled);
  }
  Task* now = rt.FindLocked(task);
  // Only a start that succeeded gives true; a timeout, an end or a new task under the same id
  // gives false.
  return now && now->uid == uid && now->started_ok;
}

void AddTaskEndHook(void (*hook)(TaskId task)) { host::RegisterTaskEndHook(hook); }

}  // namespace hosttest
