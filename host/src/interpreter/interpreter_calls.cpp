// The machine's calls out of itself (interpreter_machine.h): builtins and
// functions registered in C get the arguments as value handles, imports are
// bound once a generation of the function registry, and a call by name is
// resolved at each call.
#include <string>

#include "builtin_table.h"
#include "call_targets.h"
#include "function_registry.h"
#include "host/mox_code.h"
#include "interpreter_machine.h"
#include "interpreter_state.h"
#include "value_ops.h"

namespace host::interp::machine {

// Carries a call from the operand stack to its target and brings the result back. Builtins,
// imports and calls by name start with BeforeCall, which saves the address after the call and
// settles variable references; the target is then entered as a module frame or run through
// CallOut. The first argument lies on top, so argument j is read at sp_ - 1 - j. Arguments stay on
// the stack while C code runs, and an error leaves them for the trap or the run guard to drop.
// Handles made for inline numbers are freed by the method that asked for them.
void Loop::Handles(uint16_t n, MoxData* argv, MoxData* temps, int* made) {
  for (uint32_t j = 0; j < n; ++j) {
    const Slot& a = S_[sp_ - 1 - j];
    switch (a.kind) {
      case SlotKind::kNull:
        argv[j] = 0;
        break;
      case SlotKind::kInt:
        argv[j] = temps[(*made)++] = WqMakeIntData(a.i);
        break;
      case SlotKind::kFloat:
        argv[j] = temps[(*made)++] = WqMakeFloatData(a.f);
        break;
      default:
        argv[j] = a.h;
        break;
    }
  }
}

void Loop::CallOut(const CallTarget& target, const char* name, uint16_t n, ResultTo to,
                   bool record) {
  MoxData argv[256], temps[256];
  int made = 0;
  Handles(n, argv, temps, &made);
  ThreadState& ts = *m_.thread;
  const uint64_t seq = record ? RecordCall(name, n, argv) : kNotRecorded;
  // A report left from earlier must not be taken for one made by this call.
  ts.reported = false;
  MoxData value = 0;
  int32_t status = 0;
  try {
    value = target.kind == CallTarget::Kind::kCallable ? (*target.callable)(n, argv)
                                                       : target.builtin(n, argv);
  } catch (const MoxAbortError& e) {
    // The temporaries are known to this C++ frame alone and not to the guard that drops the stack,
    // so they go before the error does.
    for (int k = 0; k < made; ++k) WqFreeData(temps[k]);
    RecordStatus(seq, e.number() == 0 ? -1 : e.number());
    throw;
  } catch (const std::exception& e) {
    for (int k = 0; k < made; ++k) WqFreeData(temps[k]);
    RecordStatus(seq, MOX_ERR_MACRO_FAILED);
    MoxStrAbort(MOX_ERR_MACRO_FAILED, "Macro function failed", e.what());
  }
  for (int k = 0; k < made; ++k) WqFreeData(temps[k]);
  // The target may have run macros on this same machine and grown its vectors, which would leave
  // S_ and V_ pointing at freed memory.
  Refresh();
  if (ts.reported) {
    ts.reported = false;
    WqFreeData(value);
    status = ts.reportedNumber == 0 ? -1 : ts.reportedNumber;
    RecordStatus(seq, status);
    const std::string text = ts.reportedText, argument = ts.reportedArgument;
    MoxStrAbort(status, text.c_str(), argument.c_str());
  }
  RecordStatus(seq, 0);
  for (uint32_t j = 0; j < n; ++j) Drop(S_[sp_ - 1 - j]);
  sp_ -= n;
  Slot r = FromResult(value);
  Deliver(r, to);
}

void Loop::CallBuiltin(uint16_t b, uint16_t n, ResultTo to, size_t words) {
  BeforeCall(words);
  if (auto* allowed = g_builtinFilter.load(std::memory_order_relaxed); allowed && !allowed(b))
    RaiseMacroError("A builtin this run may not call", std::to_string(b).c_str());
  CallTarget target;
  target.kind = CallTarget::Kind::kBuiltin;
  target.builtin = BuiltinByNumber(b);
  CallOut(target, nullptr, n, to, false);
  pc_ = F_->pc;
}

void Loop::Call(const CallTarget& target, const char* name, uint16_t n, ResultTo to) {
  switch (target.kind) {
    case CallTarget::Kind::kUndefined:
      MoxStrAbort(MOX_ERR_UNDEFINED_FUNCTION, "Undefined macro function", name);
    case CallTarget::Kind::kModule:
      if (CallRecordingOn()) {
        // These handles serve the recorder alone; Enter still finds the arguments on the stack and
        // moves them.
        MoxData argv[256], temps[256];
        int made = 0;
        Handles(n, argv, temps, &made);
        RecordCall(name, n, argv);
        for (int k = 0; k < made; ++k) WqFreeData(temps[k]);
      }
      Enter(*target.module, target.function, n, to);
      return;
    default:
      CallOut(target, name, n, to, CallRecordingOn());
      pc_ = F_->pc;
      return;
  }
}

void Loop::CallImport(uint16_t i, uint16_t n, ResultTo to, size_t words) {
  BeforeCall(words);
  ModuleRt& module = *F_->module;
  CallTarget target;
  // Read before resolving: if the registry changes meanwhile, the binding is stored under the
  // older generation and resolved again at the next call.
  const uint64_t generation = BindingGeneration();
  bool bound = false;
  {
    std::lock_guard<SpinLock> guard(InterpreterLock());
    const ImportBinding& b = module.bindings[i];
    if (b.generation == generation) {
      target = b.target;
      bound = true;
    }
  }
  if (!bound) {
    target = ResolveTarget(NameKey(module.imports[i]));
    std::lock_guard<SpinLock> guard(InterpreterLock());
    module.bindings[i] = {generation, target};
  }
  Call(target, module.imports[i], n, to);
}

void Loop::CallByName(uint16_t n, ResultTo to, size_t words) {
  BeforeCall(words);
  const Slot& name = S_[sp_ - 1];
  if (!name.IsHandle() || !WqIsString(name.h)) RaiseMacroError("A function name must be a text");
  // Copied because the Drop below may free the name's handle while Call still needs the text.
  const std::string text = WqStrPtrFromDataPtr(name.h);
  const CallTarget target = ResolveTarget(NameKey(text.c_str()));
  // With the name gone the first argument is on top, where Handles and Enter look for it.
  Drop(S_[--sp_]);
  Call(target, text.c_str(), n, to);
}

}  // namespace host::interp::machine
