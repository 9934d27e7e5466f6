// The task runtime's core: the task records, the slot table and the baton.
//
// Every field of the runtime and of a Task is guarded by Runtime::mu unless it
// is marked owner-only (read and written only by the task's own thread).
// Exactly one task holds the baton (`holder`); ready tasks wait in FIFO order
// in `ready`, so hand-over is fair. Invariant: holder == 0 implies ready is
// empty. A task that blocks gives the baton to the head of the queue; a wake
// (message, task end, timeout) puts it at the back. Task records are owned by
// their slot and destroyed by the ending task's own thread as its last act.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/tasks.h"

namespace host::tasks {

using Clock = std::chrono::steady_clock;
using Deadline = std::optional<Clock::time_point>;

// Highest signal number THIMsignal accepts.
constexpr int kMaxSignal = 64;

struct Message {
  std::vector<unsigned char> body;
  int32_t type = 0;
  int32_t id = 0;
  TaskId sender = 0;
};

// What a blocked task waits for; decides which events wake it.
enum class WaitKind { kNone, kMessage, kSleep, kTaskEnd, kTaskReady, kReply };

enum class ThreadKind { kSpawned, kAdopted };

struct SignalSlot {
  WqTaskSignalHandler handler = nullptr;
  void* data = nullptr;
};

struct Task {
  TaskId id = 0;
  int32_t uid = 0;
  std::string name;
  ThreadKind kind = ThreadKind::kSpawned;
  TaskId parent = 0;
  TaskId top = 0;
  bool ending = false;  // end work started: no more messages

  // Scheduling.
  std::condition_variable cv;
  bool queued = false;  // in `ready`, or handed the baton and not yet running
  WaitKind waiting = WaitKind::kNone;
  TaskId pended_on = 0;  // task this one waits for (ACTask1PendedOnTask2)

  // Messages.
  std::deque<Message> inbox;
  std::optional<Message> current;

  // Per-task data. The instance binding is atomic: the task itself reads and
  // writes it without the mutex (task_data.cpp).
  std::atomic<int32_t> ssx_uid{0};
  std::atomic<WqTaskDataFreeFunc> ssx_free{nullptr};
  std::atomic<WqTaskDataOwnerFunc> ssx_owner{nullptr};
  int32_t data_id = 0;
  WqTaskDataFreeFunc data_free = nullptr;
  WqTaskDataOwnerFunc data_owner = nullptr;
  bool started_ok = false;

  // Owner-only.
  // VfyContext; written by the task itself (without the mutex when it
  // returns to its own context) and read under mu only while it waits.
  std::atomic<TaskId> context{0};
  bool alarm_armed = false;
  Clock::time_point alarm_at;
  bool exit_pending = false;
  int32_t exit_status = 0;
  SignalSlot signals[kMaxSignal + 1];

  // Entry of a spawned task and its argument vector (argv[argc] is null).
  WqTaskEntry entry = nullptr;
  std::vector<std::string> args;
  std::vector<char*> argv;
};

enum class EndCause { kReturned, kExited, kFailed };

struct EndRecord {
  TaskId id = 0;
  int32_t uid = 0;
  std::string name;
  int32_t status = 0;
  EndCause cause = EndCause::kReturned;
};

class Runtime {
 public:
  // The one runtime; never destroyed, so threads still blocked at process
  // exit never see it go away.
  static Runtime& Get();

  std::mutex mu;
  std::unique_ptr<Task> slots[WQ_MAX_TASKS];
  TaskId holder = 0;
  std::deque<Task*> ready;
  // ready.size(), for the zero sleep's look without the mutex.
  std::atomic<size_t> ready_count{0};
  int32_t last_uid = 0;
  TaskId last_slot = 0;
  int32_t last_msg_id = 0;
  TaskId active = 0;
  std::condition_variable ended_cv;  // non-task threads waiting for a task end
  std::deque<EndRecord> ended;       // most recent last, capped

  Task* FindLocked(TaskId id);
  Task* FindByUidLocked(int32_t uid);
  // A free slot, round-robin so that an id is reused as late as possible; 0
  // when the table is full.
  TaskId FreeSlotLocked();

  // Queues the task for the baton (or hands it over when nobody holds it).
  void MakeReadyLocked(Task* task);
  // Hands the baton of the holder to the head of the queue.
  void ReleaseBatonLocked();
  // Waits until `self` holds the baton. With a deadline, a task that is not
  // queued by then queues itself.
  void WaitForBatonLocked(std::unique_lock<std::mutex>& lock, Task* self, Deadline deadline);
  // Wakes a task blocked for `kind`.
  void WakeLocked(Task* task, WaitKind kind);
  // Gives up the baton until done() holds or the deadline passes; returns
  // holding the baton again.
  template <typename Done>
  void BlockLocked(std::unique_lock<std::mutex>& lock, Task* self, WaitKind kind, Deadline deadline,
                   Done done) {
    while (!done()) {
      if (deadline && Clock::now() >= *deadline) return;
      self->waiting = kind;
      ReleaseBatonLocked();
      WaitForBatonLocked(lock, self, deadline);
      self->waiting = WaitKind::kNone;
    }
  }
  // Lets every other ready task run once before the caller goes on.
  void YieldLocked(std::unique_lock<std::mutex>& lock, Task* self);

 private:
  Runtime() = default;
};

// Queues a copy of the body for the task as WqSendMes does; the message's id,
// or -1 for an unknown or ending task or a bad length. `stamp`, when given,
// runs under Runtime::mu with the new id and the queued copy of the body
// before the receiver can see it.
int32_t SendMessage(TaskId to, const void* body, int32_t length, int32_t type,
                    const std::function<void(int32_t id, std::vector<unsigned char>& body)>& stamp);

// The calling thread's task, null on a thread that is not a task. The host
// library is loaded with the program, so its thread-locals take the
// initial-exec model: a read is one load, without __tls_get_addr.
extern constinit thread_local Task* tls_self __attribute__((tls_model("initial-exec")));
inline Task* Self() { return tls_self; }

// Deadline `ms` from now; none for a negative value.
Deadline DeadlineAfter(int64_t ms);

}  // namespace host::tasks
