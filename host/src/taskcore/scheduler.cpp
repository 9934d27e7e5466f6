// The baton and the slot table (see scheduler.h for the invariants).
#include "scheduler.h"

namespace host::tasks {

constinit thread_local Task* tls_self __attribute__((tls_model("initial-exec"))) = nullptr;

Runtime& Runtime::Get() {
  static Runtime* runtime = new Runtime();  // deliberately never destroyed
  return *runtime;
}

Task* Runtime::FindLocked(TaskId id) {
  // Slot 0 stays unused, because id 0 stands for no task.
  if (id <= 0 || id >= WQ_MAX_TASKS) return nullptr;
  return slots[id].get();
}

Task* Runtime::FindByUidLocked(int32_t uid) {
  if (uid <= 0) return nullptr;
  for (auto& slot : slots) {
    if (slot && slot->uid == uid) return slot.get();
  }
  return nullptr;
}

TaskId Runtime::FreeSlotLocked() {
  for (int step = 1; step < WQ_MAX_TASKS; ++step) {
    // Starts just after the last slot given out and wraps to 1, never to 0. If WQ_MAX_TASKS were 8
    // and last_slot 7, step 1 gives 7 % 7 + 1 = 1 and step 7 tries slot 7 itself.
    TaskId id = static_cast<TaskId>((last_slot + step - 1) % (WQ_MAX_TASKS - 1) + 1);
    if (!slots[id]) {
      last_slot = id;
      return id;
    }
  }
  return 0;
}

void Runtime::MakeReadyLocked(Task* task) {
  if (task->queued || holder == task->id) return;
  // Stays set until the task really runs in WaitForBatonLocked, so a second wake in between can't
  // queue it twice.
  task->queued = true;
  if (holder == 0) {
    holder = task->id;
    THIMpid = task->context;
    task->cv.notify_one();
  } else {
    ready.push_back(task);
    ready_count.store(ready.size(), std::memory_order_relaxed);
  }
}

void Runtime::ReleaseBatonLocked() {
  if (ready.empty()) {
    holder = 0;
    THIMpid = 0;
    return;
  }
  Task* next = ready.front();
  ready.pop_front();
  ready_count.store(ready.size(), std::memory_order_relaxed);
  holder = next->id;
  THIMpid = next->context;
  next->cv.notify_one();
}

void Runtime::WaitForBatonLocked(std::unique_lock<std::mutex>& lock, Task* self,
                                 Deadline deadline) {
  while (holder != self->id) {
    // Once queued, the task has been woken and just waits its turn, so the deadline no longer
    // counts.
    if (!self->queued && deadline) {
      if (Clock::now() >= *deadline) {
        MakeReadyLocked(self);
        continue;
      }
      self->cv.wait_until(lock, *deadline);
    } else {
      self->cv.wait(lock);
    }
  }
  self->queued = false;
  THIMpid = self->context;
}

void Runtime::WakeLocked(Task* task, WaitKind kind) {
  if (task->waiting == kind && !task->queued) MakeReadyLocked(task);
}

void Runtime::YieldLocked(std::unique_lock<std::mutex>& lock, Task* self) {
  if (ready.empty() || holder != self->id) return;
  // The release must come first: MakeReadyLocked ignores the task that holds the baton. If A
  // yields with B, C ready, B runs and the queue becomes C, A.
  ReleaseBatonLocked();
  MakeReadyLocked(self);
  WaitForBatonLocked(lock, self, std::nullopt);
}

Deadline DeadlineAfter(int64_t ms) {
  if (ms < 0) return std::nullopt;
  return Clock::now() + std::chrono::milliseconds(ms);
}

}  // namespace host::tasks

extern "C" {
HOST_API TaskInfoRec TaskInfo[WQ_MAX_TASKS];
HOST_API TaskId THIMpid = 0;
}
