// Event recorder of the task runtime and its readable form.
#include "task_events.h"

#include <deque>
#include <mutex>

namespace host::tasks {
namespace {

constexpr size_t kMaxEvents = 4096;

struct EventLog {
  std::mutex mu;
  std::deque<hosttest::TaskEvent> events;
};

EventLog& Log() {
  static EventLog* log = new EventLog();  // outlives every task thread
  return *log;
}

}  // namespace

// Takes the log's own mutex, so it may be called with or without Runtime::mu held. At the cap the
// oldest event goes first: the 4097th event pushes out the first.
void RecordEvent(hosttest::TaskEvent event) {
  EventLog& log = Log();
  std::lock_guard<std::mutex> guard(log.mu);
  if (log.events.size() == kMaxEvents) log.events.pop_front();
  log.events.push_back(std::move(event));
}

}  // namespace host::tasks

namespace hosttest {

// Returns a copy, oldest first, so the caller can read it while tasks go on recording.
std::vector<TaskEvent> TaskEvents() {
  auto& log = host::tasks::Log();
  std::lock_guard<std::mutex> guard(log.mu);
  return {log.events.begin(), log.events.end()};
}

void ClearTaskEvents() {
  auto& log = host::tasks::Log();
  std::lock_guard<std::mutex> guard(log.mu);
  log.events.clear();
}

// `value` changes meaning with the kind: application type, message type, status or timeout. Task 2
// sending 12 bytes of type 7 to task 3 reads "task 2 sent type 7 (12 bytes) to task 3".
std::string DescribeTaskEvent(const TaskEvent& e) {
  std::string who = "task " + std::to_string(e.task);
  // Task 0 means a thread that is not a task; a start without a starter leaves the "by" part out
  // instead.
  std::string other = e.other ? "task " + std::to_string(e.other) : std::string("outside");
  switch (e.kind) {
    case TaskEventKind::kStarted:
      return who + " \"" + e.text + "\" started" + (e.other ? " by " + other : std::string()) +
             " (uid " + std::to_string(e.uid) + ", application type " + std::to_string(e.value) +
             ")";
    case TaskEventKind::kReady:
      return who + " finished starting up";
    case TaskEventKind::kSent:
      return who + " sent type " + std::to_string(e.value) + " (" + std::to_string(e.length) +
             " bytes) to " + other;
    case TaskEventKind::kReceived:
      return who + " received type " + std::to_string(e.value) + " (" + std::to_string(e.length) +
             " bytes) from " + other;
    case TaskEventKind::kExec:
      return who + " ran " + e.text + ": status " + std::to_string(e.value);
    case TaskEventKind::kEnded:
      return who + " (uid " + std::to_string(e.uid) + ") ended with status " +
             std::to_string(e.value) + " (" + e.text + ")";
    // A wait without limit shows its negative timeout as it was passed.
    case TaskEventKind::kWaited:
      return who + " waited for a message up to " + std::to_string(e.value) + " ms";
  }
  return who + " did something unknown";
}

}  // namespace hosttest
