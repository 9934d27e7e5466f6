// Task-end hooks: other host families register functions that release what a
// task owns; the runtime runs them, the early ones first and each kind in
// registration order, on the ending task's thread while it still holds the
// baton and before its id is free.
// A hook that throws is traced and the others still run.
#include "../internal/task_hooks.h"

#include <cstddef>
#include <cstdio>
#include <exception>
#include <mutex>
#include <vector>

#include "task_exit.h"

namespace host {
namespace {

struct HookList {
  std::mutex mu;
  std::vector<TaskEndHook> hooks;
  size_t early = 0;  // the first hooks, run before the others
};

// Built on first use: hooks are registered from other files' static
// initialisers, in no fixed order.
HookList& Hooks() {
  static HookList* list = new HookList();
  return *list;
}

}  // namespace

void RegisterTaskEndHook(TaskEndHook hook) {
  if (!hook) return;
  HookList& list = Hooks();
  std::lock_guard<std::mutex> guard(list.mu);
  list.hooks.push_back(hook);
}

void RegisterEarlyTaskEndHook(TaskEndHook hook) {
  if (!hook) return;
  HookList& list = Hooks();
  std::lock_guard<std::mutex> guard(list.mu);
  list.hooks.insert(list.hooks.begin() + static_cast<std::ptrdiff_t>(list.early++), hook);
}

void RunTaskEndHooks(TaskId task) {
  std::vector<TaskEndHook> hooks;
  {
    HookList& list = Hooks();
    std::lock_guard<std::mutex> guard(list.mu);
    hooks = list.hooks;
  }
  for (TaskEndHook hook : hooks) {
    try {
      hook(task);
    } catch (const tasks::TaskExit&) {
      // THIMexit inside a hook: the task is ending already.
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", "task-end hook", e.what());
    } catch (...) {
      std::fprintf(stderr, "%s: %s\n", "task-end hook", "unknown exception");
    }
  }
}

}  // namespace host
