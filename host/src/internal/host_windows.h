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

}  // namespace host
