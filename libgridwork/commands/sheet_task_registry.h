// Which sheet context belongs to a task: each sheet task's own context, and
// the windowless sheet instances by their uid. The task's host data
// (WqSetTaskSSXData) names the instance bound to the task for the duration
// of a call; without one the task's own context is meant.
//
// Least bodies of the sheet model's task binding (it belongs in model/, with
// sheet start-up and the instance code); the contexts stay their owners'.
#pragma once

#include <cstdint>

#include "host/tasks.h"

namespace gridwork {

struct SSContext;

// Binds (or, with null, unbinds) the sheet task's own context.
void ssBindSSTask(TaskId task, SSContext* ctx);
// Registers (or, with null, forgets) a windowless instance under its uid.
void ssRegisterSSX(int32_t uid, SSContext* ctx);

// The context of the instance bound to the task, else the task's own; null
// when none.
SSContext* WqGetSSTaskInfo(TaskId task);
// 0 with the context of the live instance of that uid, -1 when none.
int SSGetSSXFromUid(int32_t uid, SSContext** out);
// Forgets every instance owned by the task; the owner task of an instance.
void WqFreeSSXbyPID(TaskId task);
TaskId WqGetPIDfromSSX(int32_t uid);

}  // namespace gridwork
