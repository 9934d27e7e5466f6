// The instance registry: every sheet context of the process by uid, and the
// task binding the macro command entry uses to find a task's main context.
#include "model/instance_registry.h"

#include "host/tasks.h"
#include "model/ss_context.h"

namespace gridwork {

SSContext** ssxs = nullptr;
int32_t n_ssxs = 0;
int32_t ssx_uid = 0;

int32_t SSRetrieveSlotIndex(int32_t uid) {
  for (int32_t i = 0; i < n_ssxs; ++i)
    if (ssxs[i]->instanceUid == uid) return i;
  return -1;
}

int SSRetrieveSSX(int32_t uid, int32_t* position, SSContext** ctx) {
  const int32_t i = SSRetrieveSlotIndex(uid);
  if (i < 0) return -1;
  if (position) *position = i;
  if (ctx) *ctx = ssxs[i];
  return 0;
}

int isDeletableSSX(const SSContext* ctx) {
  const TaskId top = DezoTopPidFromPid(DezoMyPid());
  return ctx && ctx->instanceUid != 0 && WqGetTaskSSXData(top) == ctx->instanceUid ? 0 : 1;
}

}  // namespace gridwork

using gridwork::SSContext;

extern "C" {

int SSGetSSXFromUid(int32_t uid, SSContext** ctx) {
  return gridwork::SSRetrieveSSX(uid, nullptr, ctx);
}

TaskId WqGetPIDfromSSX(int32_t uid) {
  SSContext* ctx = nullptr;
  return gridwork::SSRetrieveSSX(uid, nullptr, &ctx) == 0 ? gridwork::OwnerTask(ctx) : 0;
}

SSContext* WqGetSSTaskInfo(TaskId task) {
  SSContext* ctx = nullptr;
  const int32_t uid = WqGetTaskSSXData(task);
  return uid != 0 && gridwork::SSRetrieveSSX(uid, nullptr, &ctx) == 0 ? ctx : nullptr;
}

}  // extern "C"
