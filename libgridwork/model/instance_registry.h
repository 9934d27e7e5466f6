// The process-wide registry of sheet instances: every sheet context, the
// main instance of each sheet task and the windowless ones, by uid.
//
// `ssxs` holds the contexts in order of creation (a process-heap array, one
// entry per instance); uids start at 1 and are never reused. The registry
// does not own the contexts' memory (the owner task does); the shell's
// instance life (shell/instance_life.h) makes and frees them. Operations
// complete within one call and tasks switch only inside host calls, so no
// lock is needed.
#pragma once

#include <cstdint>

#include "host/tasks.h"

namespace gridwork {

struct SSContext;

extern SSContext** ssxs;
extern int32_t n_ssxs;
extern int32_t ssx_uid;

// Position of the uid's instance in ssxs, -1 when none.
int32_t SSRetrieveSlotIndex(int32_t uid);
// 0 with the position and context of the uid's instance, -1 when unknown.
int SSRetrieveSSX(int32_t uid, int32_t* position, SSContext** ctx);
// 0 for the instance attached to the calling task's top-level task, else 1.
int isDeletableSSX(const SSContext* ctx);

}  // namespace gridwork

// Entries of the module's export table, and the host's callbacks.
extern "C" {
int SSGetSSXFromUid(int32_t uid, gridwork::SSContext** ctx);
// The owner task of the uid's instance, 0 when unknown.
TaskId WqGetPIDfromSSX(int32_t uid);
// The context of the instance the host attached to the task, or null.
gridwork::SSContext* WqGetSSTaskInfo(TaskId task);
}
