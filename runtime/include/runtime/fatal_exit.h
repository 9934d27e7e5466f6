// The runtime's last-resort exit with a message, for the callers whose design ends
// the process there. Nothing in the runtime itself calls it: bad input is reported
// as an error result.
#pragma once

#include "runtime/api.h"

extern "C" {

// Writes the message and a newline to standard error and ends the process with status 1.
[[noreturn]] RT_API void tempAbort(const char* message);

}  // extern "C"
