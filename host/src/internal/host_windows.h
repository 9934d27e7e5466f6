// Who owns the host's windows, for the host's own builtins: the task that
// made a host window, and the first host window a task made.
#pragma once

#include <cstdint>

#include "host/api.h"

namespace host {

// 0 for a window that is not open.
TaskId OwnerOfHostWindow(int16_t window);
// 0 when the task has no host window.
int16_t FirstHostWindowOf(TaskId task);

// Hands a plain window a task made (WqCrtWindow) to another task: its
// events go there from now on, and it goes when that task ends, not when
// its maker does. False when it is no plain window of the host's.
bool HandPlainWindowTo(unsigned long window, TaskId task);

}  // namespace host
