// Child programs: started with an argument vector through posix_spawnp (no
// shell, so every argument reaches the program unchanged), waited for without
// the baton so that the other tasks go on meanwhile.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

#include "../internal/child_programs.h"
#include "scheduler.h"
#include "task_events.h"
#include "task_exit.h"

// Runs child programs and other blocking work on behalf of tasks. A task gives up the baton under
// the runtime's mutex, blocks with that mutex free, then makes itself ready and waits to get the
// baton back before it returns. A caller that is not a task has no baton and simply blocks.
extern char** environ;

using namespace host::tasks;

namespace {

// Gives the exit status, or 128 plus the signal number, so a child killed by signal 9 gives 137. A
// wait interrupted by a signal is repeated; another failure gives -1.
int WaitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

namespace host {

void RunWithoutBaton(const std::function<void()>& blocking) {
  Task* self = Self();
  if (!self) {
    blocking();
    return;
  }
  RaisePendingExit();
  Runtime& rt = Runtime::Get();
  {
    // The inner scope frees the mutex before the blocking call; holding it would stall the other
    // tasks.
    std::lock_guard<std::mutex> guard(rt.mu);
    rt.ReleaseBatonLocked();
  }
  blocking();
  std::unique_lock<std::mutex> lock(rt.mu);
  rt.MakeReadyLocked(self);
  rt.WaitForBatonLocked(lock, self, std::nullopt);
}

int RunChildProgram(const char* program, const char* const* argv, int errorFd) {
  if (!program || !*program) {
    errno = EINVAL;
    return -1;
  }
  RaisePendingExit();
  std::vector<char*> args;
  if (argv) {
    for (const char* const* arg = argv; *arg; ++arg) args.push_back(const_cast<char*>(*arg));
  } else {
    // Without a vector the program's name becomes its sole argument.
    args.push_back(const_cast<char*>(program));
  }
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard error goes to errorFd; a negative value leaves it inherited.
  if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program, &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int result = -1;
  Task* self = Self();
  if (err != 0) {
    // posix_spawnp returns its error code, so it is copied to errno for the caller.
    errno = err;
  } else if (!self) {
    result = WaitForChild(pid);
  } else {
    Runtime& rt = Runtime::Get();
    {
      std::lock_guard<std::mutex> guard(rt.mu);
      rt.ReleaseBatonLocked();
    }
    result = WaitForChild(pid);
    std::unique_lock<std::mutex> lock(rt.mu);
    rt.MakeReadyLocked(self);
    rt.WaitForBatonLocked(lock, self, std::nullopt);
  }
  // Tasks record the event even when the spawn failed, with result -1.
  if (self) {
    RecordEvent({hosttest::TaskEventKind::kExec, self->id, self->uid, 0, result, 0, program});
  }
  return result;
}

}  // namespace host

extern "C" {

HOST_API int THIMpexec(const char* program, const char* const* argv) {
  return host::RunChildProgram(program, argv, -1);
}

}  // extern "C"
