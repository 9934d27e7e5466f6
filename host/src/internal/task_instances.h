// The owner of a sheet instance, as the task that bound instances to itself
// tells it (the owner function it gave WqSetTaskSSXData). Internal to the
// host.
#pragma once

#include <stdint.h>

#include "host/api.h"

namespace host {

// The task that owns the instance uid; 0 when the task gave no owner
// function or the uid is unknown.
TaskId TaskInstanceOwner(TaskId task, int32_t uid);

}  // namespace host
