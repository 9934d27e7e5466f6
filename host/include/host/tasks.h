// Tasks of the cooperative task runtime: ids, the task table, per-task data,
// message queues, alarms, sleeps, task end and child programs.
//
// Each task runs on a thread of its own; one global baton lets exactly one
// task run at a time, and tasks switch only inside blocking host calls.
#pragma once

#include "host/api.h"

extern "C" {

// Starts the runtime if needed and makes the calling thread a task (a
// top-level task when it is the first). Idempotent: a thread that already is a
// task gets its own id back.
HOST_API TaskId WqHostStart(const char* name);

// The calling task's id; 0 on a thread that is not a task.
HOST_API TaskId DezoMyPid(void);

}  // extern "C"
