// The macro command interface's record in the sheet context: the callback
// flags of the document's four callback settings, the pending error of the
// running command and the two values kept for the Java client. Made
// zero-filled with the context.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSMacroState {
  uint32_t callbackFlags[4];
  int32_t pendingError;
  MoxData javaValues[2];  // freed when the document is reset or released
};

// Non-zero while the host runs the Java thin client for this process.
extern int JavaMode;

}  // namespace gridwork
