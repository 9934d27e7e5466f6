// Shutdown of a sheet task's main instance (from the exit command): the
// host forgets the task's instance and the instance is freed with its
// document.
#pragma once

namespace gridwork {

struct SSContext;

void SSShutDown(SSContext* ctx);

}  // namespace gridwork
