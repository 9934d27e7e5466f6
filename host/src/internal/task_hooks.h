// Hooks that other host families register to release what a task owns when
// the task ends (memory, pools, macro values, file locks). Internal to the host.
#pragma once

#include "host/api.h"

namespace host {

using TaskEndHook = void (*)(TaskId task);

// Registers a hook run (in registration order) after a task's entry returns
// or the task calls THIMexit, before its id is reused.
void RegisterTaskEndHook(TaskEndHook hook);
// The same for a hook that runs before every ordinary one (in registration
// order among its kind): one that hands a window on to another task before
// the X layer takes the ending task's windows down.
void RegisterEarlyTaskEndHook(TaskEndHook hook);

// Runs every registered hook for the task. Called by the task runtime.
void RunTaskEndHooks(TaskId task);

}  // namespace host
