// Test API of the host's task runtime: what the runtime did (an event
// recorder), the tasks that ended and their status, and waiting for a task's
// end. The recorder keeps the most recent 4096 events, the end list the most
// recent 1024 ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/api.h"
#include "host/tasks.h"

namespace hosttest {

enum class TaskEventKind {
  kStarted,   // task started: other = starter, value = application type, text = name
  kReady,     // the task called ACImOk
  kSent,      // task sent: other = receiver, value = type, length = body length
  kReceived,  // task took a message: other = sender, value = type, length
  kExec,      // task ran a program: value = exit status, text = program
  kEnded,     // task ended: value = status, text = "returned", "exited" or "failed"
  kWaited,    // task began a message wait: value = the timeout in ms (0 a poll)
};

struct TaskEvent {
  TaskEventKind kind;
  TaskId task = 0;
  int32_t uid = 0;
  TaskId other = 0;
  int32_t value = 0;
  int32_t length = 0;
  std::string text;
};

enum class TaskEndCause {
  kReturned,  // the entry returned (status 0)
  kExited,    // THIMexit
  kFailed,    // an exception escaped the entry (status -1, traced)
};

struct TaskEnd {
  TaskId id = 0;
  int32_t uid = 0;
  std::string name;
  int32_t status = 0;
  TaskEndCause cause = TaskEndCause::kReturned;
};

HOST_API std::vector<TaskEvent> TaskEvents();
HOST_API void ClearTaskEvents();
// One readable line for an event, e.g. `task 2 "echo" sent type 112 (5 bytes) to task 1`.
HOST_API std::string DescribeTaskEvent(const TaskEvent& event);

// Tasks that ended, oldest first; the end of one uid.
HOST_API std::vector<TaskEnd> EndedTasks();
HOST_API std::optional<TaskEnd> TaskEndOf(int32_t uid);

// Ids of the live tasks, ascending.
HOST_API std::vector<TaskId> LiveTasks();
// Messages queued for a task and not yet taken.
HOST_API size_t QueuedMessages(TaskId task);

// Waits up to timeoutMs (negative: no limit) until the task now in the slot
// has ended, releasing the baton meanwhile when the caller is a task. True
// when it has ended (or the slot was empty).
HOST_API bool WaitTaskEnded(TaskId task, int timeoutMs);

// Waits up to timeoutMs (negative: no limit) until the task now in the slot
// has said it started well (ACImOk), releasing the baton meanwhile when the
// caller is a task; woken by that call or by the task's end, never by
// polling. True when it is ready; false when it ended first or the time ran
// out.
HOST_API bool WaitTaskReady(TaskId task, int timeoutMs);

// A request of the macro channel as it was finished: answered (with a
// text or an integer) or not (refused, left unread, its task ended).
struct IpcAnswer {
  int32_t messageId = 0;
  int32_t code = 0;
  bool answered = false;
  bool isText = false;
  std::string text;
  int32_t value = 0;
};
// The latest 1,024 finished requests, oldest first; the ids of the latest
// refused macro messages.
HOST_API std::vector<IpcAnswer> IpcAnswers();
HOST_API std::vector<int32_t> RejectedMessages();
HOST_API void ClearIpcRecords();

// Registers a task-end hook as the host families do (run on the ending task's
// thread, before its id is free).
HOST_API void AddTaskEndHook(void (*hook)(TaskId task));

}  // namespace hosttest
