// The runtime's event recorder behind hosttest::TaskEvents: a bounded log of
// starts, messages, child programs and ends. Guarded by its own mutex, which
// may be taken while Runtime::mu is held (never the other way round).
#pragma once

#include "host/testing/tasks_testing.h"

namespace host::tasks {

void RecordEvent(hosttest::TaskEvent event);

}  // namespace host::tasks
