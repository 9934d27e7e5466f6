// Test API of the interpreter: C++ macro functions and the resets.
#include "host/testing/interpreter_testing.h"

#include <mutex>

#include "../memory/task_indexed.h"
#include "function_registry.h"
#include "interpreter_run.h"
#include "interpreter_state.h"
#include "module_table.h"

namespace hosttest {

using namespace host::interp;

void RegisterMoxFunction(const std::string& name, MoxCallable fn) {
  // Tested before wrapping, since the lambda below would count as a function even around an empty
  // fn.
  if (!fn) {
    RegisterCallable(name.c_str(), nullptr);
    return;
  }
  // A stand-in for a module's function, which a formula may call.
  RegisterCallable(
      name.c_str(),
      [fn = std::move(fn)](int32_t count, const MoxData* args) {
        // The span only borrows the caller's arguments, so fn must not keep it after returning.
        return fn(std::span<const MoxData>(args, static_cast<size_t>(count)));
      },
      true);
}

void UnregisterMoxFunction(const std::string& name) { RegisterCallable(name.c_str(), nullptr); }

void ClearMoxFunctions() { ClearCallables(); }

std::vector<RecordedMoxCall> RecordedMoxCalls() { return RecordedCalls(); }

void ClearRecordedMoxCalls() { ClearRecordedCalls(); }

void SetMoxCallRecording(bool on) { SetCallRecording(on); }

void SetMoxStepLimit(uint64_t steps) { SetStepLimit(steps); }

void SetMoxBuiltinFilter(bool (*allowed)(uint32_t number)) { SetBuiltinFilter(allowed); }

void ResetInterpreter() {
  ClearCallables();
  // The host's library modules stay installed with their variables emptied; on-demand installers
  // that already ran do not run again.
  ClearModules();
  ClearRecordedCalls();
  SetCallRecording(false);
  // Learning goes off before the lines are cleared, so MoxRecord on another thread cannot add one
  // afterwards.
  SetLearnMode(false);
  ClearRecordedLines();
  ClearMoxSymbols();
  ClearSystemVariables();
  // Resets the error state of the calling thread only.
  MoxInit();
}

}  // namespace hosttest
