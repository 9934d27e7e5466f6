// Macro errors: raising through the task's abort handler (MoxAbort),
// reporting (WqError), the per-task abort handler with its recursion guard.
// A raise unwinds with host::MoxAbortError (macro/macro_raise.cpp); nothing
// here catches it.
#include <atomic>
#include <mutex>

#include "../memory/task_indexed.h"
#include "../taskcore/task_link.h"
#include "host/testing/interpreter_testing.h"
#include "interpreter_state.h"

namespace host::interp {
namespace {

SpinLock g_lock;
std::atomic<bool> g_hookRegistered{false};

struct TaskHandler {
  MoxAbortHandler handler = nullptr;
};

TaskIndexed<TaskHandler>& Handlers() {
  static auto* handlers = new TaskIndexed<TaskHandler>();  // never destroyed
  return *handlers;
}

MoxAbortHandler HandlerOf(TaskId task) {
  std::lock_guard<SpinLock> guard(g_lock);
  const TaskHandler* rec = Handlers().Find(task);
  return rec ? rec->handler : nullptr;
}

// Marks the thread as running its abort handler for the scope, also when the
// handler leaves by raising.
class HandlerScope {
 public:
  explicit HandlerScope(ThreadState& ts) : ts_(ts) { ts_.inAbortHandler = true; }
  ~HandlerScope() { ts_.inAbortHandler = false; }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  ThreadState& ts_;
};

}  // namespace

ThreadState& Thread() {
  thread_local ThreadState state;
  return state;
}

SpinLock& InterpreterLock() { return g_lock; }

std::string NameKey(const char* name) {
  std::string key = name ? name : "";
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

void ReleaseTask(TaskId task) {
  std::lock_guard<SpinLock> guard(g_lock);
  if (TaskHandler* rec = Handlers().Find(task)) rec->handler = nullptr;
}

void EnsureTaskEndHook() { RegisterTaskEndHookOnce(g_hookRegistered, &ReleaseTask); }

}  // namespace host::interp

using namespace host::interp;

extern "C" {

void MoxAbort(int32_t number) {
  ThreadState& ts = Thread();
  if (!ts.inAbortHandler) {
    if (MoxAbortHandler handler = HandlerOf(host::CurrentTask())) {
      HandlerScope scope(ts);
      handler(number, nullptr, nullptr);
    }
  }
  MoxStrAbort(number, nullptr, nullptr);
}

void WqError(int32_t status, const char* text, const char* argument) {
  host::SetLastMacroError(status, text, argument);
  ThreadState& ts = Thread();
  if (ts.callDepth == 0) return;
  ts.reported = true;
  ts.reportedNumber = status;
  ts.reportedText = text ? text : "";
  ts.reportedArgument = argument ? argument : "";
}

MoxAbortHandler WqSetMoxAbortHandler(MoxAbortHandler handler) {
  EnsureTaskEndHook();
  TaskId task = host::CurrentTask();
  std::lock_guard<host::SpinLock> guard(InterpreterLock());
  TaskHandler& rec = Handlers().For(task);
  MoxAbortHandler previous = rec.handler;
  rec.handler = handler;
  return previous;
}

void MoxInit(void) {
  host::SetLastMacroError(0, nullptr, nullptr);
  Thread().reported = false;
}

}  // extern "C"

namespace hosttest {

MoxAbortHandler AbortHandlerOf(TaskId task) { return HandlerOf(task); }

}  // namespace hosttest
