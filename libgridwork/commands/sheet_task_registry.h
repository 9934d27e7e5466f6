// Which context a task or uid addresses is the instance registry's
// (model/instance_registry.h: WqGetSSTaskInfo, SSGetSSXFromUid,
// WqFreeSSXbyPID, WqGetPIDfromSSX). The two hooks below were how the
// registry kept the command entry's former table in step; they do nothing
// now and go once the registry stops calling them.
#pragma once

#include <cstdint>

#include "host/tasks.h"

namespace gridwork {

struct SSContext;

inline void ssBindSSTask(TaskId /*task*/, SSContext* /*ctx*/) {}
inline void ssRegisterSSX(int32_t /*uid*/, SSContext* /*ctx*/) {}

}  // namespace gridwork
