// The interpreter of compiled macro code. Each thread (each task runs on its
// own) has one machine: a stack of frames (parameters and locals of each
// running function), one operand stack that the frames share, and the traps
// set by the running functions. Calls between module functions stay inside
// the machine's loop; builtins and functions registered in C are called with
// the arguments as value handles, and a run started from C (MoxCallByName)
// stacks its frames above those of the run that called out.
//
// Errors: a macro error raised inside a run (by ERROR@, by a builtin, by a
// callee, by the interpreter itself) unwinds to the innermost trap of that
// run, or out of the run as host::MoxAbortError. An error a builtin or C
// function reports with WqError is raised at that call. More than 2,000
// frames on a thread raise "Macro calls nested too deeply".
#pragma once

#include <cstdint>
#include <string>

#include "host/interpreter.h"
#include "module_table.h"

namespace host::interp {

// The most frames a thread holds.
constexpr size_t kMaxFrames = 2000;

// Runs the function with the arguments (the caller's: missing ones are
// null, extra ones dropped) and returns its result, the caller's. Throws
// MoxAbortError for an error it did not trap.
MoxData RunModuleFunction(const FunctionRef& function, int32_t count, const MoxData* args);

// The error the innermost catch block handles: number 0 when none.
struct CaughtError {
  int32_t number = 0;
  std::string text;
  std::string argument;
};
const CaughtError& CurrentCaughtError();

// Ends the task (its uid) at the next call or backward jump of its macro
// code, or inside DELAY@; true when the task is a running macro task.
bool RequestTaskEnd(TaskId task, int32_t uid);
// Whether an end was asked for the calling task; ends it then (THIMexit).
void EndTaskIfAsked();
// Marks the calling task as a macro task (KILL_TASK@ may end it).
void MarkMacroTask();

// Tests and fuzzing: the most operations a run on this thread may take
// before it raises "The macro ran too long" (0: no limit), and the builtins
// it may call (null: all).
void SetStepLimit(uint64_t operations);
void SetBuiltinFilter(bool (*allowed)(uint32_t number));

}  // namespace host::interp
