// The watch pointer that XmPutHourglass puts on a task's windows stays until
// the task next waits for a message: the task runtime calls EndHourglass at
// every wait that may block. Internal to the host.
#pragma once

#include "host/api.h"

namespace host {

// Gives the task's windows back the pointers they showed before the watch;
// nothing when the task shows none.
void EndHourglass(TaskId task);

}  // namespace host
