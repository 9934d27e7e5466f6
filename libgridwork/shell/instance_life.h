// Making and freeing sheet instances: a new context is built by the shell's
// context set-up and entered into the instance registry
// (model/instance_registry.h) under a fresh uid; freeing takes it out of the
// registry and destroys it.
#pragma once

#include <cstdint>

#include "host/tasks.h"

namespace gridwork {

struct SSContext;

// The main instance of a task (SSCreateSSX(task, 1)); null when the context
// could not be built.
SSContext* SSCreateMainSSX(TaskId task);
// Destroys the context at the position and closes the gap.
void WqFreeSSX(SSContext* ctx, int32_t position);
// 0 when the instance existed and was freed, else -1.
int WqFreeSSXbyUID(int32_t uid);

}  // namespace gridwork

// Entries of the module's export table, and the host's callback.
extern "C" {
// A new instance for the task: the windowless flag is set unless main is
// non-zero. Returns the uid, 0 when the context could not be built.
int32_t SSCreateSSX(TaskId task, int32_t main);
int32_t SSFreeSSXbyUID(int32_t uid);
// Frees every instance the task owns, last first.
void WqFreeSSXbyPID(TaskId task);
}
