// Starting and ending tasks. A spawned task runs its entry on a detached
// thread whose root catches TaskExit; an adopted thread (WqHostStart) has no
// root of ours, so THIMexit ends it with pthread_exit and its end work runs in
// a thread-local guard after the unwinding. Either way the end work runs on
// the ending task's own thread while it holds the baton: the task's data
// release functions, the task-end hooks, then the slot is freed and the baton
// handed on.
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

#include "../internal/host_hooks.h"
#include "../internal/task_hooks.h"
#include "scheduler.h"
#include "task_events.h"
#include "task_exit.h"

namespace host::tasks {
namespace {

constexpr size_t kMaxEndRecords = 1024;

const char* CauseText(EndCause cause) {
  switch (cause) {
    case EndCause::kReturned:
      return "returned";
    case EndCause::kExited:
      return "exited";
    case EndCause::kFailed:
      return "failed";
  }
  return "?";
}

void SetInstallDir() {
  if (DezoMorvexDir) return;
  const char* dir = std::getenv("WQ_INSTALL_DIR");
  DezoMorvexDir = strdup(dir && *dir ? dir : HOST_DATA_DIR);
}

void CallRelease(WqTaskDataFreeFunc release, TaskId id) {
  if (!release) return;
  try {
    release(id);
  } catch (const TaskExit&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", "task data release", e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: %s\n", "task data release", "unknown exception");
  }
}

void FinishTask(Task* task, int32_t status, EndCause cause) {
  Runtime& rt = Runtime::Get();
  WqTaskDataFreeFunc ssx_free;
  WqTaskDataFreeFunc data_free;
  {
    std::lock_guard<std::mutex> guard(rt.mu);
    task->ending = true;
    task->inbox.clear();
    task->current.reset();
    task->context = task->id;
    THIMpid = task->id;
    ssx_free = task->ssx_free.load(std::memory_order_relaxed);
    data_free = task->data_free;
  }
  task->exit_pending = false;  // the end work may block like any task code
  const TaskId id = task->id;
  CallRelease(ssx_free, id);
  CallRelease(data_free, id);
  RunTaskEndHooks(id);
  RecordEvent({hosttest::TaskEventKind::kEnded, id, task->uid, 0, status, 0, CauseText(cause)});

  std::unique_ptr<Task> record;
  std::lock_guard<std::mutex> guard(rt.mu);
  if (rt.ended.size() == kMaxEndRecords) rt.ended.pop_front();
  rt.ended.push_back({id, task->uid, task->name, status, cause});
  TaskInfo[id] = TaskInfoRec{};
  if (rt.active == id) rt.active = 0;
  for (auto& slot : rt.slots) {
    if (slot && slot.get() != task) {
      rt.WakeLocked(slot.get(), WaitKind::kTaskEnd);
      rt.WakeLocked(slot.get(), WaitKind::kTaskReady);
    }
  }
  rt.ended_cv.notify_all();
  record = std::move(rt.slots[id]);
  rt.ReleaseBatonLocked();
  tls_self = nullptr;
}

void TaskMain(Task* task) {
  Runtime& rt = Runtime::Get();
  tls_self = task;
  {
    std::unique_lock<std::mutex> lock(rt.mu);
    rt.WaitForBatonLocked(lock, task, std::nullopt);
  }
  int32_t status = 0;
  EndCause cause = EndCause::kReturned;
  try {
    task->entry(static_cast<int>(task->args.size()), task->argv.data());
  } catch (const TaskExit& e) {
    status = e.status;
    cause = EndCause::kExited;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", task->name.c_str(), e.what());
    status = -1;
    cause = EndCause::kFailed;
  } catch (...) {
    std::fprintf(stderr, "%s: %s\n", task->name.c_str(), "unknown exception ended the task");
    status = -1;
    cause = EndCause::kFailed;
  }
  if (cause == EndCause::kReturned && task->exit_pending) {  // an exit was swallowed
    status = task->exit_status;
    cause = EndCause::kExited;
  }
  FinishTask(task, status, cause);
}

bool IsMainThread() { return gettid() == getpid(); }

// Ends an adopted thread's task when the thread ends: after THIMexit's
// pthread_exit, or when the thread simply returns. At process exit the main
// thread's task is left alone.
struct AdoptedGuard {
  bool armed = false;
  ~AdoptedGuard() {
    Task* task = tls_self;
    if (!armed || !task || task->kind != ThreadKind::kAdopted) return;
    if (task->exit_pending) {
      FinishTask(task, task->exit_status, EndCause::kExited);
    } else if (!IsMainThread()) {
      FinishTask(task, 0, EndCause::kReturned);
    }
  }
};

thread_local AdoptedGuard adopted_guard;

std::unique_ptr<Task> NewTask(const char* name, ThreadKind kind) {
  auto task = std::make_unique<Task>();
  task->name = name && *name ? name : "task";
  task->kind = kind;
  return task;
}

// Places the task in a free slot and fills its table entry; 0 when full.
TaskId PlaceLocked(Runtime& rt, std::unique_ptr<Task> task, int16_t app_type, int16_t screen) {
  TaskId id = rt.FreeSlotLocked();
  if (id == 0) return 0;
  task->id = id;
  task->uid = ++rt.last_uid;
  task->context = id;
  if (task->top == 0) task->top = id;
  TaskInfo[id] = TaskInfoRec{};
  TaskInfo[id].in_use = 1;
  TaskInfo[id].app_type = app_type;
  TaskInfo[id].uid = task->uid;
  TaskInfo[id].screen = screen;
  rt.slots[id] = std::move(task);
  return id;
}

// Last resort for an exit that cannot unwind (asked for during unwinding):
// the task ends now and its thread never runs again.
[[noreturn]] void EndWithoutUnwinding(Task* task, int32_t status) {
  FinishTask(task, status, EndCause::kExited);
  for (;;) pause();
}

}  // namespace

void RaisePendingExit() {
  Task* task = Self();
  if (!task || !task->exit_pending || std::uncaught_exceptions() > 0) return;
  if (task->kind == ThreadKind::kAdopted) pthread_exit(nullptr);
  throw TaskExit{task->exit_status};
}

}  // namespace host::tasks

using namespace host::tasks;

extern "C" {

HOST_API TaskId WqHostStart(const char* name) {
  if (Task* self = Self()) return self->id;
  // A hook the wiring left empty would silently do nothing: the host does not
  // start without it.
  if (const char* slot = host::UnwiredHook()) {
    std::fprintf(stderr, "%s: the hook %s is not installed\n", name && *name ? name : "host", slot);
    return 0;
  }
  SetInstallDir();
  Runtime& rt = Runtime::Get();
  auto task = NewTask(name, ThreadKind::kAdopted);
  Task* raw = task.get();
  std::unique_lock<std::mutex> lock(rt.mu);
  TaskId id = PlaceLocked(rt, std::move(task), 0, 0);
  if (id == 0) return 0;
  tls_self = raw;
  adopted_guard.armed = true;
  RecordEvent({hosttest::TaskEventKind::kStarted, id, raw->uid, 0, 0, 0, raw->name});
  rt.MakeReadyLocked(raw);
  rt.WaitForBatonLocked(lock, raw, std::nullopt);
  return id;
}

HOST_API TaskId WqStartTask(const char* name, WqTaskEntry entry, int argc, const char* const* argv,
                            int16_t appType) {
  Task* self = Self();
  if (!self || !entry || argc < 0 || (argc > 0 && !argv)) return 0;
  Runtime& rt = Runtime::Get();
  auto task = NewTask(name, ThreadKind::kSpawned);
  task->entry = entry;
  for (int i = 0; i < argc; ++i) task->args.emplace_back(argv[i] ? argv[i] : "");
  for (auto& arg : task->args) task->argv.push_back(arg.data());
  task->argv.push_back(nullptr);
  task->parent = self->id;
  task->top = self->top;
  Task* raw = task.get();
  TaskId id;
  {
    std::lock_guard<std::mutex> guard(rt.mu);
    id = PlaceLocked(rt, std::move(task), appType, TaskInfo[self->id].screen);
    if (id == 0) return 0;
    rt.MakeReadyLocked(raw);  // runs once the caller blocks or yields
  }
  try {
    std::thread(TaskMain, raw).detach();
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "%s: %s\n", raw->name.c_str(), e.what());
    std::lock_guard<std::mutex> guard(rt.mu);
    std::erase(rt.ready, raw);
    rt.ready_count.store(rt.ready.size(), std::memory_order_relaxed);
    TaskInfo[id] = TaskInfoRec{};
    rt.slots[id].reset();
    return 0;
  }
  RecordEvent({hosttest::TaskEventKind::kStarted, id, raw->uid, self->id, appType, 0, raw->name});
  return id;
}

HOST_API void THIMexit(int32_t status) {
  Task* task = Self();
  if (!task) {
    std::fprintf(stderr, "%s: %s\n", "THIMexit", "called outside a task; ending the thread");
    pthread_exit(nullptr);
  }
  if (std::uncaught_exceptions() > 0) {  // inside a destructor: no second unwinding
    EndWithoutUnwinding(task, task->exit_pending ? task->exit_status : status);
  }
  task->exit_pending = true;
  task->exit_status = status;
  if (task->kind == ThreadKind::kAdopted) pthread_exit(nullptr);
  throw TaskExit{status};
}

HOST_API int WqTaskExitPending(void) {
  Task* task = Self();
  return task && task->exit_pending ? 1 : 0;
}

HOST_API void ACImOk(void) {
  Task* task = Self();
  if (!task) return;
  {
    Runtime& rt = Runtime::Get();
    std::lock_guard<std::mutex> guard(rt.mu);
    task->started_ok = true;
    for (auto& slot : rt.slots)
      if (slot && slot.get() != task) rt.WakeLocked(slot.get(), WaitKind::kTaskReady);
    rt.ended_cv.notify_all();
  }
  RecordEvent({hosttest::TaskEventKind::kReady, task->id, task->uid, 0, 0, 0, {}});
}

}  // extern "C"
