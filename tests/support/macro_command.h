// A macro command sent to a sheet as a macro sends it: MoxbSSCall reached
// through a function registered with the interpreter, so that an error the
// command raises comes back as the call's status. The window fixture, the
// windowless tests and the benchmarks share this one road.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "commands/mox_dispatch.h"
#include "host/interpreter.h"
#include "host/macro_values.h"

namespace gwtest {

// The registered function: its one argument is the command's array.
inline MoxData SheetCallEntry(int32_t count, const MoxData* args) {
  return count > 0 ? MoxbSSCall(args[0]) : 0;
}

// [instance, uid, code, arguments...] through the function registered as
// `via`: the status (0 or the error number) and, when asked for, the result
// (the error array on failure; freed when not asked for). The array holds
// copies: the arguments stay the caller's.
inline int32_t SendMacroCommand(const char* via, int32_t uid, int32_t code,
                                std::initializer_list<MoxData> arguments,
                                MoxData* result = nullptr) {
  MoxData args = WqMakeArray(0);
  args = WqWriteArray(args, 0, 0);
  args = WqAddIntToArray(args, 1, uid);
  args = WqAddIntToArray(args, 2, code);
  int i = 3;
  for (MoxData a : arguments) args = WqAddDataToArray(args, i++, a);
  MoxData out = 0;
  const int32_t status = MoxCallByName(via, &out, 1, args);
  WqFreeData(args);
  if (result != nullptr)
    *result = out;
  else
    WqFreeData(out);
  return status;
}

}  // namespace gwtest
