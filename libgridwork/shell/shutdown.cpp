// Shutdown. The context is gone afterwards; the caller ends the task.
#include "shell/shutdown.h"

#include "host/tasks.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "shell/instance_life.h"

namespace gridwork {

void SSShutDown(SSContext* ctx) {
  if (!ctx) return;
  const int32_t uid = ctx->instanceUid;
  WqSetTaskSSXData(OwnerTask(ctx), 0, &::WqFreeSSXbyPID, &::WqGetPIDfromSSX);
  ::SSFreeSSXbyUID(uid);
}

}  // namespace gridwork
