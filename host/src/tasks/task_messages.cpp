// Messages between macro tasks. SEND_MESSAGE@(TASK, NAME [, ARG ...]) has
// the task TASK (a uid) run the macro NAME with the arguments when it next
// waits for its messages (a dialog's loop, a message wait), in that task;
// MOX_MESSAGE@ does the same and waits for the answer: the macro's result,
// or what it answered before with MOX_RESPOND@ (and then goes on working),
// or the error it raised or answered with MOX_RESPOND_ERROR@, raised again
// in the sender. A wait ends too when the task ends without an answer or
// after 60 seconds. TASK_LIST@([NAME]) gives the uids of the running
// tasks, of that task name only when one is given; MOX_TASK_ID@,
// MOX_PARENT_TASK@ (the task that started this one), MACRO_PARENT_TASK@ and
// SET_MACRO_PARENT_TASK@ (a parent the macros name) tell tasks apart.
//
// The name and the arguments travel as one value in its buffer form, so
// each task keeps values of its own.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../internal/host_hooks.h"
#include "../internal/host_messages.h"
#include "../internal/task_hooks.h"
#include "../taskcore/scheduler.h"
#include "../taskcore/task_exit.h"
#include "../taskcore/task_pend.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"

namespace host::tasks {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::TextArg;

constexpr int32_t kCallMessage = -210;
constexpr int32_t kMessageError = 4135;
constexpr int64_t kAnswerLimitMs = 60000;

struct Answer {
  bool given = false;
  int32_t status = 0;          // 0: a value; else the error's number
  std::string value;           // the value in its buffer form
  std::string text, argument;  // the error's
};

// Calls waited for, by their number. Guarded by Runtime::mu (the sender
// blocks on it).
struct Pending {
  TaskId sender = 0;
  TaskId receiver = 0;
  bool done = false;
  Answer answer;
};

std::map<int32_t, Pending>& Calls() {
  static auto* calls = new std::map<int32_t, Pending>();  // never destroyed
  return *calls;
}
int32_t gLastCall = 0;

// The calls whose macros run on this thread (its task's), innermost last.
thread_local std::vector<int32_t> t_running;

// The tasks whose macro parent was set (SET_MACRO_PARENT_TASK@), by task.
// Guarded by Runtime::mu.
std::map<TaskId, int32_t>& MacroParents() {
  static auto* parents = new std::map<TaskId, int32_t>();  // never destroyed
  return *parents;
}

std::string Buffer(MoxData v) {
  int32_t length = 0;
  void* buffer = MoxWriteDataToBuf(v, &length);
  if (!buffer) return {};
  std::string out(static_cast<const char*>(buffer), static_cast<size_t>(length));
  MoxDestroyDataBuf(buffer);
  return out;
}

MoxData FromBuffer(const std::string& bytes) {
  return bytes.empty() ? 0
                       : MoxReadDataFromBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Gives the call its answer unless it has one: true when this one counted.
bool Give(int32_t call, Answer answer) {
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  auto it = Calls().find(call);
  if (it == Calls().end() || it->second.done) return false;
  answer.given = true;
  it->second.answer = std::move(answer);
  it->second.done = true;
  if (Task* sender = rt.FindLocked(it->second.sender)) rt.WakeLocked(sender, WaitKind::kReply);
  return true;
}

Answer ErrorAnswer(int32_t status, MoxData error) {
  Answer a;
  a.status = status;
  const char* text = WqIsArray(error) ? WqStrFromArray(error, 0) : nullptr;
  const char* argument = WqIsArray(error) ? WqStrFromArray(error, 1) : nullptr;
  a.text = text ? text : "The macro failed";
  a.argument = argument ? argument : "";
  return a;
}

// [CALL, NAME, ARGS]: runs in the receiving task.
void RunCall(const void* body, int32_t length) {
  MoxData message = MoxReadDataFromBuffer(body, length);
  if (!WqIsArray(message) || WqArraySize(message) < 3) {
    WqFreeData(message);
    return;
  }
  const int32_t call = WqIntFromArray(message, 0);
  const std::string name = WqStrFromArray(message, 1);
  MoxData args = WqCopyData(WqArrayElement(message, 2));
  WqFreeData(message);
  t_running.push_back(call);
  MoxData result = 0;
  const int32_t status = MoxCallByNameMoxArgArray(name.c_str(), &result, args);
  t_running.pop_back();
  WqFreeData(args);
  host::HookSlots().messageMacroDone();
  if (call != 0) {
    Answer a;
    if (status == 0)
      a.value = Buffer(result);
    else
      a = ErrorAnswer(status, result);
    Give(call, std::move(a));
  }
  WqFreeData(result);
}

// A task that ends leaves the calls to it without an answer.
void DropTask(TaskId task) {
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  MacroParents().erase(task);
  for (auto& [call, p] : Calls()) {
    if (p.receiver != task || p.done) continue;
    p.done = true;
    if (Task* sender = rt.FindLocked(p.sender)) rt.WakeLocked(sender, WaitKind::kReply);
  }
}

struct Registration {
  Registration() {
    host::RegisterHostMessageHandler(kCallMessage, &RunCall);
    host::RegisterTaskEndHook(&DropTask);
  }
} gRegistration;

// The receiver of argument 0, 0 when no task has that uid.
TaskId Receiver(int32_t n, const MoxData* a) {
  const int32_t uid = IntArg(n, a, 0);
  return uid > 0 ? DezoPidFromUID(uid) : 0;
}

std::string Message(int32_t call, int32_t n, const MoxData* a, const char* builtin) {
  const std::string name = TextArg(n, a, 1);
  if (name.empty()) MoxStrAbort(kMessageError, "A message names the macro to run", builtin);
  MoxData args = WqMakeArray(0);
  for (int32_t k = 2; k < n; ++k) args = WqWriteArray(args, k - 2, WqCopyData(a[k]));
  MoxData message =
      WqWriteArray(WqAddStrToArray(WqAddIntToArray(0, 0, call), 1, name.c_str()), 2, args);
  std::string bytes = Buffer(message);
  WqFreeData(message);
  return bytes;
}

// SEND_MESSAGE@(TASK, NAME [, ARG ...]): 1 when it was sent, 0 when there
// is no such task.
MoxData SendMessageBuiltin(int32_t n, const MoxData* a) {
  const TaskId to = Receiver(n, a);
  if (to == 0) return WqMakeIntData(0);
  const std::string body = Message(0, n, a, "SEND_MESSAGE@");
  return WqMakeIntData(
      SendMessage(to, body.data(), static_cast<int32_t>(body.size()), kCallMessage, {}) < 0 ? 0
                                                                                            : 1);
}

// MOX_MESSAGE@(TASK, NAME [, ARG ...]): the answer. To the calling task
// itself the macro runs at once.
MoxData MoxMessage(int32_t n, const MoxData* a) {
  const TaskId to = Receiver(n, a);
  if (to == 0) MoxStrAbort(kMessageError, "No such task", std::to_string(IntArg(n, a, 0)).c_str());
  Task* self = Self();
  if (!self) MoxStrAbort(kMessageError, "Only a task waits for an answer", "MOX_MESSAGE@");
  if (to == self->id) {
    MoxData args = WqMakeArray(0);
    for (int32_t k = 2; k < n; ++k) args = WqWriteArray(args, k - 2, WqCopyData(a[k]));
    MoxData result = 0;
    const int32_t status = MoxCallByNameMoxArgArray(TextArg(n, a, 1).c_str(), &result, args);
    WqFreeData(args);
    if (status == 0) return result;
    const Answer e = ErrorAnswer(status, result);
    WqFreeData(result);
    MoxStrAbort(e.status, e.text.c_str(), e.argument.c_str());
  }
  Runtime& rt = Runtime::Get();
  int32_t call = 0;
  {
    std::lock_guard<std::mutex> guard(rt.mu);
    call = ++gLastCall;
    if (call <= 0) call = gLastCall = 1;
    Pending& p = Calls()[call];
    p.sender = self->id;
    p.receiver = to;
  }
  const std::string body = Message(call, n, a, "MOX_MESSAGE@");
  Answer answer;
  bool done = false;
  if (SendMessage(to, body.data(), static_cast<int32_t>(body.size()), kCallMessage, {}) >= 0) {
    RaisePendingExit();
    PendScope pend(to);
    std::unique_lock<std::mutex> lock(rt.mu);
    rt.BlockLocked(lock, self, WaitKind::kReply, DeadlineAfter(kAnswerLimitMs),
                   [&] { return Calls()[call].done; });
    done = Calls()[call].done;
    answer = Calls()[call].answer;
    Calls().erase(call);
  } else {
    std::lock_guard<std::mutex> guard(rt.mu);
    Calls().erase(call);
    MoxStrAbort(kMessageError, "No such task", std::to_string(IntArg(n, a, 0)).c_str());
  }
  if (!done) MoxStrAbort(kMessageError, "Time limit (60 seconds) exceeded", "MOX_MESSAGE@");
  if (!answer.given)
    MoxStrAbort(kMessageError, "The task ended without an answer", TextArg(n, a, 1).c_str());
  if (answer.status != 0) MoxStrAbort(answer.status, answer.text.c_str(), answer.argument.c_str());
  return FromBuffer(answer.value);
}

// MOX_RESPOND@(VALUE): answers the message whose macro runs now; 1, or 0
// when it has no waiting sender or was answered already.
MoxData MoxRespond(int32_t n, const MoxData* a) {
  if (t_running.empty() || t_running.back() == 0) return WqMakeIntData(0);
  Answer answer;
  answer.value = Buffer(Arg(n, a, 0));
  return WqMakeIntData(Give(t_running.back(), std::move(answer)) ? 1 : 0);
}

// MOX_RESPOND_ERROR@(NUMBER, TEXT [, ARGUMENT]): answers with an error that
// the sender raises.
MoxData MoxRespondError(int32_t n, const MoxData* a) {
  if (t_running.empty() || t_running.back() == 0) return WqMakeIntData(0);
  Answer answer;
  answer.status = IntArg(n, a, 0, kMessageError);
  if (answer.status == 0) answer.status = kMessageError;
  answer.text = TextArg(n, a, 1);
  answer.argument = TextArg(n, a, 2);
  return WqMakeIntData(Give(t_running.back(), std::move(answer)) ? 1 : 0);
}

// TASK_LIST@([NAME]): the uids of the running tasks, oldest first.
MoxData TaskList(int32_t n, const MoxData* a) {
  const std::string name = TextArg(n, a, 0);
  std::vector<int32_t> uids;
  {
    Runtime& rt = Runtime::Get();
    std::lock_guard<std::mutex> guard(rt.mu);
    for (const auto& slot : rt.slots)
      if (slot && !slot->ending && (name.empty() || slot->name == name)) uids.push_back(slot->uid);
  }
  std::sort(uids.begin(), uids.end());
  MoxData list = WqMakeArray(0);
  for (size_t k = 0; k < uids.size(); ++k)
    list = WqAddIntToArray(list, static_cast<int32_t>(k), uids[k]);
  return list;
}

// MOX_TASK_ID@(): the calling task's uid.
MoxData MoxTaskId(int32_t, const MoxData*) { return WqMakeIntData(WqMyTaskUID()); }

// The uid of the task that started the calling one, 0 for none.
int32_t StarterUid() {
  Task* self = Self();
  if (!self) return 0;
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  Task* parent = rt.FindLocked(self->parent);
  return parent ? parent->uid : 0;
}

// MOX_PARENT_TASK@(): the uid of the task that started the calling one.
MoxData MoxParentTask(int32_t, const MoxData*) { return WqMakeIntData(StarterUid()); }

// MACRO_PARENT_TASK@(): the task SET_MACRO_PARENT_TASK@ named for the
// calling task, else the one that started it.
MoxData MacroParentTask(int32_t, const MoxData*) {
  {
    Runtime& rt = Runtime::Get();
    std::lock_guard<std::mutex> guard(rt.mu);
    if (Task* self = Self(); self && MacroParents().count(self->id))
      return WqMakeIntData(MacroParents()[self->id]);
  }
  return WqMakeIntData(StarterUid());
}

// SET_MACRO_PARENT_TASK@(UID): names the calling task's macro parent (0:
// the task that started it again); the one named before.
MoxData SetMacroParentTask(int32_t n, const MoxData* a) {
  const int32_t uid = IntArg(n, a, 0);
  Task* self = Self();
  if (!self) return WqMakeIntData(0);
  int32_t before = 0;
  bool had = false;
  {
    Runtime& rt = Runtime::Get();
    std::lock_guard<std::mutex> guard(rt.mu);
    if (auto it = MacroParents().find(self->id); it != MacroParents().end()) {
      before = it->second;
      had = true;
    }
    if (uid != 0)
      MacroParents()[self->id] = uid;
    else
      MacroParents().erase(self->id);
  }
  return WqMakeIntData(had ? before : StarterUid());
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"SEND_MESSAGE@", &SendMessageBuiltin},
    {"MOX_MESSAGE@", &MoxMessage},
    {"MOX_RESPOND@", &MoxRespond},
    {"MOX_RESPOND_ERROR@", &MoxRespondError},
    {"TASK_LIST@", &TaskList},
    {"MOX_TASK_ID@", &MoxTaskId},
    {"MOX_PARENT_TASK@", &MoxParentTask},
    {"MACRO_PARENT_TASK@", &MacroParentTask},
    {"SET_MACRO_PARENT_TASK@", &SetMacroParentTask},
};

}  // namespace

std::span<const host::interp::HostBuiltin> TaskMessageBuiltins() { return kBuiltins; }

}  // namespace host::tasks
