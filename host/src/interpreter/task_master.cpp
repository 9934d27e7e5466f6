// The interpreter's controlling task.
#include <atomic>

#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "interpreter_state.h"

namespace {
// Reads as 0 until MoxbSetTaskMaster stores a task id; atomic, so threads may store and load it
// without a lock.
std::atomic<TaskId> master{0};
}

extern "C" HOST_API void MoxbSetTaskMaster(TaskId task) { master.store(task); }

namespace host::interp {
TaskId TaskMaster() { return master.load(); }
}  // namespace host::interp

namespace hosttest {
TaskId MoxTaskMaster() { return master.load(); }
}  // namespace hosttest
