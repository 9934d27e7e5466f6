// MoxCallByName and its array form: find the function by upper-cased name
// (registered in C, else a host builtin, else a function of an installed
// module), record the call, run the function as the innermost trap of macro
// errors, and turn every failure into a status and an error array [text,
// argument].
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

#include "function_registry.h"
#include "host/modules.h"
#include "host/testing/macro_testing.h"
#include "host_builtins.h"
#include "interpreter_state.h"
#include "module_table.h"

namespace host::interp {
namespace {

// Calls kept by the recorder; older ones are dropped first.
constexpr size_t kRecordedCallLimit = 4096;

struct Registry {
  std::map<std::string, std::shared_ptr<const Callable>> functions;
  std::deque<hosttest::RecordedMoxCall> calls;
  uint64_t firstCall = 0;  // sequence number of calls.front()
  std::atomic<bool> recording{true};
};

constexpr uint64_t kNotRecorded = ~uint64_t{0};

Registry& R() {
  static auto* registry = new Registry();  // never destroyed
  return *registry;
}

using Guard = std::lock_guard<SpinLock>;

std::shared_ptr<const Callable> Lookup(const std::string& key) {
  Guard guard(InterpreterLock());
  auto it = R().functions.find(key);
  return it == R().functions.end() ? nullptr : it->second;
}

uint64_t RecordCall(const char* name, int32_t count, const MoxData* args) {
  if (!R().recording.load(std::memory_order_relaxed)) return kNotRecorded;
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
  if (seq >= r.firstCall && seq - r.firstCall < r.calls.size()) r.calls[seq - r.firstCall].status = status;
}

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

// A failure found before anything ran: the status and [text, name].
int32_t Refuse(int32_t status, const char* text, const char* name, MoxData* value) {
  SetLastError(status, text, name);
  *value = ErrorResult(text, name ? name : "");
  return status;
}

int32_t Call(const char* name, MoxData* result, int32_t count, const MoxData* args) {
  if (result) *result = 0;
  if (count < 0) count = 0;
  const std::string key = NameKey(name);
  std::shared_ptr<const Callable> fn = Lookup(key);
  MoxFunction builtin = fn ? nullptr : FindHostBuiltin(key);
  uint64_t seq = RecordCall(name, count, args);
  int32_t status = 0;
  MoxData value = 0;
  if (!fn && !builtin) {
    if (ModuleOfFunction(key))
      status = Refuse(MOX_ERR_COMPILED_CODE, "Compiled macro code cannot be run", name, &value);
    else
      status = Refuse(MOX_ERR_UNDEFINED_FUNCTION, "Undefined macro function", name, &value);
  } else {
    ThreadState& ts = Thread();
    CallScope scope(ts);
    try {
      value = fn ? (*fn)(count, args) : builtin(count, args);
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
      SetLastError(status, "Macro function failed", e.what());
      value = ErrorResult("Macro function failed", e.what());
    }
  }
  RecordStatus(seq, status);
  if (result) *result = value;
  else WqFreeData(value);
  return status;
}

}  // namespace

void RegisterCallable(const char* name, Callable fn) {
  std::string key = NameKey(name);
  Guard guard(InterpreterLock());
  if (fn) R().functions[key] = std::make_shared<const Callable>(std::move(fn));
  else R().functions.erase(key);
}

void ClearCallables() {
  Guard guard(InterpreterLock());
  R().functions.clear();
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
  std::vector<MoxData> args(count > 0 ? static_cast<size_t>(count) : 0);
  va_list ap;
  va_start(ap, count);
  for (MoxData& arg : args) arg = va_arg(ap, MoxData);
  va_end(ap);
  return Call(name, result, count, args.data());
}

int32_t MoxCallByNameMoxArgArray(const char* name, MoxData* result, MoxData args) {
  std::vector<MoxData> list;
  if (WqIsArray(args)) {
    int32_t n = WqArraySize(args);
    for (int32_t j = 0; j < n; ++j) list.push_back(WqArrayElement(args, j));
  } else if (args != 0) {
    list.push_back(args);
  }
  return Call(name, result, static_cast<int32_t>(list.size()), list.data());
}

void MoxRegisterFunction(const char* name, MoxFunction function) {
  if (!function) {
    RegisterCallable(name, nullptr);
    return;
  }
  RegisterCallable(name, [function](int32_t count, const MoxData* args) { return function(count, args); });
}

}  // extern "C"
