// The task runtime's test API: ended tasks, live tasks, queued messages and
// waiting for a task's end (the events are in task_events.cpp).
#include "host/testing/tasks_testing.h"

#include "../internal/task_hooks.h"
#include "scheduler.h"
#include "task_exit.h"

using namespace host::tasks;

namespace hosttest {
namespace {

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

namespace {

// Waits up to timeoutMs until the task now in the slot has ended or, with
// `ready`, has said it is ready; blocks as `kind` when the caller is a task,
// on the end condition variable otherwise. `answer` is then told the task's
// record (null once it has ended) and gives the result; `absent` is the
// result when the slot is empty to begin with.
template <typename Answer>
bool WaitForTask(TaskId task, int timeoutMs, WaitKind kind, bool ready, bool absent,
                 Answer answer) {
  RaisePendingExit();
  Runtime& rt = Runtime::Get();
  const Deadline deadline = DeadlineAfter(timeoutMs);
  std::unique_lock<std::mutex> lock(rt.mu);
  Task* target = rt.FindLocked(task);
  if (!target) return absent;
  const int32_t uid = target->uid;
  auto now = [&]() -> Task* {
    Task* t = rt.FindLocked(task);
    return t && t->uid == uid ? t : nullptr;
  };
  auto settled = [&] {
    Task* t = now();
    return t == nullptr || (ready && t->started_ok);
  };
  Task* self = Self();
  if (self == target) return answer(target);
  if (self) {
    rt.BlockLocked(lock, self, kind, deadline, settled);
  } else if (deadline) {
    rt.ended_cv.wait_until(lock, *deadline, settled);
  } else {
    rt.ended_cv.wait(lock, settled);
  }
  return answer(now());
}

}  // namespace

bool WaitTaskEnded(TaskId task, int timeoutMs) {
  return WaitForTask(task, timeoutMs, WaitKind::kTaskEnd, false, true,
                     [](Task* t) { return t == nullptr; });
}

bool WaitTaskReady(TaskId task, int timeoutMs) {
  return WaitForTask(task, timeoutMs, WaitKind::kTaskReady, true, false,
                     [](Task* t) { return t != nullptr && t->started_ok; });
}

void AddTaskEndHook(void (*hook)(TaskId task)) { host::RegisterTaskEndHook(hook); }

}  // namespace hosttest
