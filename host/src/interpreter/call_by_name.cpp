// MoxCallByName and its array form: find the function by upper-cased name
// (registered in C, else a host builtin, else a function of an installed
// module, which the interpreter runs), record the call while the recorder
// is on, run the function as the innermost trap of macro errors, and turn
// every failure into a status and an error array [text, argument]. A call a
// formula makes reaches only what a name from outside input may: the refusal
// is made here, where every road of a formula's call arrives.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

#include "../internal/host_builtins.h"
#include "call_targets.h"
#include "function_registry.h"
#include "host/modules.h"
#include "host/testing/macro_testing.h"
#include "host/texts.h"
#include "interpreter_run.h"
#include "interpreter_state.h"
#include "module_table.h"

namespace host::interp {
namespace {

// Calls kept by the recorder; older ones are dropped first.
constexpr size_t kRecordedCallLimit = 4096;

struct Registered {
  std::shared_ptr<const Callable> callable;
  bool fromOutside = false;
};

struct Registry {
  std::map<std::string, Registered> functions;
  std::deque<hosttest::RecordedMoxCall> calls;
  uint64_t firstCall = 0;  // sequence number of calls.front()
  std::atomic<bool> recording{false};
};

Registry& R() {
  static auto* registry = new Registry();  // never destroyed
  return *registry;
}

std::atomic<uint64_t> g_generation{1};

using Guard = std::lock_guard<SpinLock>;

MoxData ErrorResult(const std::string& text, const std::string& argument) {
  MoxData array = WqMakeArray(2);
  WqAddStrToArray(array, 0, text.c_str());
  WqAddStrToArray(array, 1, argument.c_str());
  return array;
}

int32_t StatusOf(int32_t number) { return number == 0 ? -1 : number; }

// One MoxCallByName on the thread: raises the call depth and gives the call
// its own slot for an error reported with WqError.
class CallScope {
 public:
  explicit CallScope(ThreadState& ts)
      : ts_(ts),
        outerReported_(ts.reported),
        outerNumber_(ts.reportedNumber),
        outerText_(std::move(ts.reportedText)),
        outerArgument_(std::move(ts.reportedArgument)) {
    ts_.reported = false;
    ++ts_.callDepth;
  }
  ~CallScope() {
    --ts_.callDepth;
    ts_.reported = outerReported_;
    ts_.reportedNumber = outerNumber_;
    ts_.reportedText = std::move(outerText_);
    ts_.reportedArgument = std::move(outerArgument_);
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  ThreadState& ts_;
  bool outerReported_;
  int32_t outerNumber_;
  std::string outerText_;
  std::string outerArgument_;
};

// The thread's last resolution: a caller that calls one name over and over
// (a front end reading cell after cell) resolves it once per binding
// generation, which every registration and installation moves on.
struct LastResolved {
  std::string name;  // as the caller spelt it
  uint64_t generation = 0;
  CallTarget target;
};

const CallTarget& Resolve(const char* name) {
  thread_local LastResolved last;
  const uint64_t generation = BindingGeneration();
  const char* spelt = name ? name : "";
  if (last.generation != generation || last.name != spelt) {
    last.target = ResolveTarget(NameKey(name));
    last.name = spelt;
    last.generation = generation;
  }
  return last.target;
}

// Who names the function: the system's own code, or a formula, which may
// call only what a name from outside input may reach.
enum class Caller : uint8_t { kCode, kFormula };

int32_t Call(const char* name, MoxData* result, int32_t count, const MoxData* args,
             Caller caller = Caller::kCode) {
  if (result) *result = 0;
  if (count < 0) count = 0;
  // A copy: the function called may call another name on this thread.
  const CallTarget target = Resolve(name);
  const uint64_t seq = RecordCall(name, count, args);
  int32_t status = 0;
  MoxData value = 0;
  if (target.kind == CallTarget::Kind::kUndefined) {
    status = MOX_ERR_UNDEFINED_FUNCTION;
    host::SetLastMacroError(status, "Undefined macro function", name);
    value = ErrorResult("Undefined macro function", name ? name : "");
  } else if (caller == Caller::kFormula && !target.fromOutside) {
    const std::string text = FormulaRefusal(name);
    WQTracer("%s\n", text.c_str());
    status = MOX_ERR_MACRO_FAILED;
    host::SetLastMacroError(status, text.c_str(), "");
    value = ErrorResult(text, "");
  } else {
    ThreadState& ts = Thread();
    CallScope scope(ts);
    try {
      switch (target.kind) {
        case CallTarget::Kind::kCallable:
          value = (*target.callable)(count, args);
          break;
        case CallTarget::Kind::kBuiltin:
          value = target.builtin(count, args);
          break;
        default:
          value = RunModuleFunction({target.module, target.function}, count, args);
          break;
      }
      if (ts.reported) {
        status = StatusOf(ts.reportedNumber);
        WqFreeData(value);
        value = ErrorResult(ts.reportedText, ts.reportedArgument);
      }
    } catch (const MoxAbortError& e) {
      status = StatusOf(e.number());
      value = ErrorResult(e.text(), e.argument());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", name ? name : "", e.what());
      status = MOX_ERR_MACRO_FAILED;
      host::SetLastMacroError(status, "Macro function failed", e.what());
      value = ErrorResult("Macro function failed", e.what());
    }
  }
  RecordStatus(seq, status);
  if (result)
    *result = value;
  else
    WqFreeData(value);
  return status;
}

// The elements of an argument array; a value that is no array is the one
// argument.
std::vector<MoxData> ArgumentList(MoxData args) {
  std::vector<MoxData> list;
  if (WqIsArray(args)) {
    const int32_t n = WqArraySize(args);
    for (int32_t j = 0; j < n; ++j) list.push_back(WqArrayElement(args, j));
  } else if (args != 0) {
    list.push_back(args);
  }
  return list;
}

}  // namespace

std::shared_ptr<const Callable> FindCallable(const std::string& key, bool* fromOutside) {
  Guard guard(InterpreterLock());
  auto it = R().functions.find(key);
  if (it == R().functions.end()) return nullptr;
  if (fromOutside) *fromOutside = it->second.fromOutside;
  return it->second.callable;
}

CallTarget ResolveTarget(const std::string& key) {
  // A name nothing holds may belong to a library installed on demand.
  for (int round = 0; round < 2; ++round) {
    CallTarget t;
    if ((t.callable = FindCallable(key, &t.fromOutside))) {
      t.kind = CallTarget::Kind::kCallable;
    } else if (const HostBuiltin* b = FindHostBuiltinEntry(key)) {
      t.kind = CallTarget::Kind::kBuiltin;
      t.builtin = b->function;
      t.fromOutside = b->onValues;
    } else if (const std::optional<FunctionRef> f = FindModuleFunction(key)) {
      // The installed modules are the system's own code.
      t.kind = CallTarget::Kind::kModule;
      t.module = f->module;
      t.function = f->function;
      t.fromOutside = true;
    }
    if (t.kind != CallTarget::Kind::kUndefined || round == 1 || !RunPendingInstallers()) return t;
  }
  return {};
}

std::string FormulaRefusal(const char* name) {
  return std::string(name ? name : "") + " may not be called from a formula";
}

uint64_t BindingGeneration() { return g_generation.load(std::memory_order_acquire); }
void BumpBindingGeneration() { g_generation.fetch_add(1, std::memory_order_acq_rel); }

bool CallRecordingOn() { return R().recording.load(std::memory_order_relaxed); }

uint64_t RecordCall(const char* name, int32_t count, const MoxData* args) {
  if (!CallRecordingOn()) return kNotRecorded;
  hosttest::RecordedMoxCall call;
  call.name = name ? name : "";
  for (int32_t j = 0; j < count; ++j) call.args.push_back(hosttest::InspectValue(args[j]));
  Guard guard(InterpreterLock());
  Registry& r = R();
  if (r.calls.size() == kRecordedCallLimit) {
    r.calls.pop_front();
    ++r.firstCall;
  }
  r.calls.push_back(std::move(call));
  return r.firstCall + r.calls.size() - 1;
}

void RecordStatus(uint64_t seq, int32_t status) {
  if (seq == kNotRecorded) return;
  Guard guard(InterpreterLock());
  Registry& r = R();
  if (seq >= r.firstCall && seq - r.firstCall < r.calls.size())
    r.calls[seq - r.firstCall].status = status;
}

void RegisterCallable(const char* name, Callable fn, bool fromOutside) {
  std::string key = NameKey(name);
  {
    Guard guard(InterpreterLock());
    if (fn)
      R().functions[key] = {std::make_shared<const Callable>(std::move(fn)), fromOutside};
    else
      R().functions.erase(key);
  }
  BumpBindingGeneration();
}

void ClearCallables() {
  {
    Guard guard(InterpreterLock());
    R().functions.clear();
  }
  BumpBindingGeneration();
}

std::vector<hosttest::RecordedMoxCall> RecordedCalls() {
  Guard guard(InterpreterLock());
  return {R().calls.begin(), R().calls.end()};
}

void SetCallRecording(bool on) { R().recording.store(on, std::memory_order_relaxed); }

void ClearRecordedCalls() {
  Guard guard(InterpreterLock());
  R().firstCall += R().calls.size();
  R().calls.clear();
}

}  // namespace host::interp

using namespace host::interp;

extern "C" {

int32_t MoxCallByName(const char* name, MoxData* result, int32_t count, ...) {
  MoxData small[16];
  std::vector<MoxData> large;
  MoxData* args = small;
  if (count > 16) {
    large.resize(static_cast<size_t>(count));
    args = large.data();
  }
  va_list ap;
  va_start(ap, count);
  for (int32_t j = 0; j < count; ++j) args[j] = va_arg(ap, MoxData);
  va_end(ap);
  return Call(name, result, count, args);
}

int32_t MoxCallByNameMoxArgArray(const char* name, MoxData* result, MoxData args) {
  const std::vector<MoxData> list = ArgumentList(args);
  return Call(name, result, static_cast<int32_t>(list.size()), list.data());
}

int32_t MoxCallFromFormula(const char* name, MoxData* result, MoxData args) {
  const std::vector<MoxData> list = ArgumentList(args);
  return Call(name, result, static_cast<int32_t>(list.size()), list.data(), Caller::kFormula);
}

void MoxRegisterFunction(const char* name, MoxFunction function) {
  if (!function) {
    RegisterCallable(name, nullptr);
    return;
  }
  RegisterCallable(
      name, [function](int32_t count, const MoxData* args) { return function(count, args); });
}

}  // extern "C"
