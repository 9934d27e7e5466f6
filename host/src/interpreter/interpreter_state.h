// State of the interpreter stand-in shared by its files.
//
// Per thread (each task runs on its own thread): the depth of MoxCallByName
// calls running, the error reported with WqError inside the innermost of
// them, and whether the task's abort handler is running (the thread's last
// macro error is macro/macro_raise.h's). Process-wide, under InterpreterLock(): the function
// registry, abort handlers by task, the recording, symbols and system variables.
#pragma once

#include <cstdint>
#include <string>

#include "../macro/macro_raise.h"
#include "../memory/spin_lock.h"
#include "host/interpreter.h"

namespace host::interp {

struct ThreadState {
  int32_t callDepth = 0;  // MoxCallByName calls running on this thread
  bool reported = false;  // WqError inside the innermost call
  int32_t reportedNumber = 0;
  std::string reportedText;
  std::string reportedArgument;
  bool inAbortHandler = false;
};

ThreadState& Thread();
SpinLock& InterpreterLock();

// ASCII upper case: the key under which names are matched.
std::string NameKey(const char* name);

// The interpreter's controlling task (MoxbSetTaskMaster), 0 when none.
TaskId TaskMaster();

// Sets a system variable to a copy of the value (null removes it).
void StoreSystemVariable(const std::string& name, MoxData value);

// Drops what the interpreter keeps for a task (its abort handler).
void ReleaseTask(TaskId task);
void EnsureTaskEndHook();

}  // namespace host::interp
