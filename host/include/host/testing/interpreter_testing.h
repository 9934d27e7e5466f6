// Test API of the interpreter stand-in: macro functions written in C++, the
// recorder of calls by name, learn mode and its recorded lines, symbol names
// and system variables.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "host/api.h"
#include "host/interpreter.h"
#include "host/testing/macro_testing.h"

namespace hosttest {

// A macro function: reads its arguments (still the caller's) and returns a
// new value for the caller (0 for none); may raise with MoxStrAbort.
using MoxCallable = std::function<MoxData(std::span<const MoxData> args)>;

// Registers or replaces the function of that name (matched without regard
// to case) as a stand-in for a module's function, which a formula may call;
// UnregisterMoxFunction removes one, ClearMoxFunctions all, including those
// registered with MoxRegisterFunction.
HOST_API void RegisterMoxFunction(const std::string& name, MoxCallable fn);
HOST_API void UnregisterMoxFunction(const std::string& name);
HOST_API void ClearMoxFunctions();

// One MoxCallByName: the name as given, snapshots of the arguments taken when
// the call started, and the status it returned (-2 while it runs).
struct RecordedMoxCall {
  std::string name;
  std::vector<ValueView> args;
  int32_t status = -2;
};
// The calls by name since the last clear (MoxCallByName, and the import
// records and call() of compiled code), oldest first (the latest 4,096 are
// kept). The recorder keeps every argument, passwords typed into dialogs
// included, so it records only while a test switches it on; it is off from
// the start and after ResetInterpreter.
HOST_API std::vector<RecordedMoxCall> RecordedMoxCalls();
HOST_API void ClearRecordedMoxCalls();
HOST_API void SetMoxCallRecording(bool on);

// Bounds of compiled code for fuzzing on this thread: the most steps (calls
// and backward jumps) a run may take before it raises "The macro ran too
// long" (0: no bound; set again before each run), and the builtins it may
// call (null: all; others raise a macro error).
HOST_API void SetMoxStepLimit(uint64_t steps);
HOST_API void SetMoxBuiltinFilter(bool (*allowed)(uint32_t number));

// Learn mode: while on, MoxRecord appends lines.
struct RecordedLine {
  int32_t kind = 0;
  std::string line;
  bool operator==(const RecordedLine&) const = default;
};
HOST_API void SetLearnMode(bool on);
HOST_API std::vector<RecordedLine> RecordedLines();
HOST_API void ClearRecordedLines();

// Names that MoxSymbolNameFromId gives; language 0 is the fallback of every
// language. Redefining a symbol invalidates the text handed out for it.
HOST_API void DefineMoxSymbol(int32_t id, const std::string& name, int32_t language = 0);
HOST_API void ClearMoxSymbols();

// System variables: a copy of the value is kept (null makes it read as absent).
HOST_API void SetSystemVariable(const std::string& name, MoxData value);
HOST_API void ClearSystemVariable(const std::string& name);
HOST_API void ClearSystemVariables();

// The interpreter's controlling task (0 until MoxbSetTaskMaster).
HOST_API TaskId MoxTaskMaster();

// The abort handler of a task (null when it has none).
HOST_API MoxAbortHandler AbortHandlerOf(TaskId task);

// Back to a fresh interpreter: no functions or installed modules (the host's
// builtins stay) and no values of their variables, no recorded calls or
// lines, the recorder and learn mode off, no symbols or system variables, no
// last error on this thread.
HOST_API void ResetInterpreter();

}  // namespace hosttest
