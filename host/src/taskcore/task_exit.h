// The unwinding that THIMexit starts. TaskExit is thrown on a task's own
// thread and caught only at that thread's root; it is deliberately not a
// std::exception, so handlers for those let it pass.
#pragma once

#include <cstdint>

namespace host::tasks {

struct TaskExit {
  int32_t status;
};

// Throws the pending exit of the calling task again when one was swallowed
// (exit pending and no exception in flight). Called by every blocking call.
void RaisePendingExit();

}  // namespace host::tasks
