// Commands to a sheet through the macro builtin MoxbSSCall, as macro code
// issues them: the builtin is registered with the host's interpreter and
// called by name, so that an error the command raises comes back as the
// call's status.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "host/macro_values.h"

namespace launcher {

// The sheet a command goes to: a windowless instance (its uid) living in a
// task, or a sheet task's own document (instance 0).
struct SheetRef {
  int32_t instance = 0;
  int32_t taskUid = 0;
};

// Runs the command with the arguments (which stay the caller's); the status
// (0, or the error's number) and, when asked, the result (the caller's to
// free; on an error the host's [text, argument] array).
int32_t SheetCall(const SheetRef& sheet, int32_t code, std::initializer_list<MoxData> arguments,
                  MoxData* result = nullptr);

// The same in two steps, for a command called again and again: the argument
// array of MoxbSSCall (the caller's to free; element 3 on are copies of the
// arguments, which the caller may change in place between calls), and one
// call with it.
MoxData SheetArgs(const SheetRef& sheet, int32_t code, std::initializer_list<MoxData> arguments);
int32_t SheetCallWith(MoxData args, MoxData* result = nullptr);

// An integer array, e.g. a cell or range argument [column, row, ...].
MoxData IntArray(std::initializer_list<int32_t> values);

}  // namespace launcher
