// How a registered dialog task hears its pokes: as WQ_MSG_DIALOG_POKE (the box's own loop reads
// them while it shows) or as a host message of the dialog service, which keeps them with a box
// between its displays whatever wait the task is in then. Internal to the host.
#pragma once

#include <cstdint>

#include "host/tasks.h"

namespace host {

// The message type the task's pokes are sent as, until it registers again (which sets
// WQ_MSG_DIALOG_POKE); nothing for a task that is not registered.
void SetDialogPokeType(TaskId task, int32_t type);

}  // namespace host
