// The status line of the host's windows, for the host's own message display.
// Internal to the host.
#pragma once

#include <cstdint>

#include "host/api.h"

namespace host {

// Shows the text in the status line of the host window, or of the task's
// first window when the window is 0 or unknown; nothing without a window.
void ShowStatusMessage(int16_t window, TaskId task, const char* text);

}  // namespace host
