// The dispatcher of the macro commands 1000-1318 and the command entry.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// Runs the command of the code with the five call arguments (null when
// absent) and returns its result, null for a command without one. Unassigned
// codes and codes outside 1000-1318 return null; a code whose command is not
// built raises 4135 "Invalid command code" through SSMoxAbort.
MoxData SSMoxDoIt(SSContext* ctx, int32_t code, MoxData a1, MoxData a2, MoxData a3, MoxData a4,
                  MoxData a5);

// request [task uid, command code]: 1 unless the task has macro function
// calls in progress and the code is unsafe (an integer value).
MoxData SSMoxIsSafeCallingMacros(SSContext* ctx, MoxData request);

}  // namespace gridwork

extern "C" {
// The macro builtin through which menus, dialogs and macros drive a sheet.
// Errors reach the calling macro as its reported error (WqError); nothing
// is thrown out of here.
__attribute__((visibility("default"))) MoxData MoxbSSCall(MoxData args);
}
