// Marks the calling task as waiting for another task, for as long as the
// scope lives, so that ACTask1PendedOnTask2 can tell a wait that would never
// end. For host families that make a task wait on another (a call into
// another task's interpreter, a reply awaited from it). Scopes nest.
#pragma once

#include "host/api.h"

namespace host::tasks {

class PendScope {
 public:
  explicit PendScope(TaskId on);
  ~PendScope();
  PendScope(const PendScope&) = delete;
  PendScope& operator=(const PendScope&) = delete;

 private:
  TaskId saved_ = 0;
};

}  // namespace host::tasks
