// Task end for the files family: the task's locks are released, its streams
// closed and its temporary files deleted, in that order.
#include "../internal/task_hooks.h"
#include "files_internal.h"
#include "host/testing/files_testing.h"

namespace host::files {
namespace {

void ReleaseAll(TaskId task) {
  ReleaseLocks(task);
  CloseStreams(task);
  DeleteTempFiles(task);
}

[[maybe_unused]] const bool kHookRegistered = (host::RegisterTaskEndHook(ReleaseAll), true);

}  // namespace
}  // namespace host::files

namespace hosttest {

void ReleaseTaskFiles(TaskId task) {
  host::files::ReleaseLocks(task);
  host::files::CloseStreams(task);
  host::files::DeleteTempFiles(task);
}

}  // namespace hosttest
