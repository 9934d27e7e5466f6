// The macro channel: requests to a task (message WQ_MSG_MACRO_REQUEST, body
// WqIpcRequest) that the task reads with MoxReadIpc and answers exactly once
// with MoxRespond or MoxRet. A requester that wants the reply waits for it
// releasing the baton; a request that its task refuses (WqRejectMoxMessage),
// leaves unanswered when it reads the next one, or never reads before it
// ends, is finished without an answer so that no requester waits for ever.
// Requests from outside any task (the window manager's close) want no reply.
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "../internal/task_hooks.h"
#include "../taskcore/scheduler.h"
#include "../taskcore/task_exit.h"
#include "../taskcore/task_pend.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/testing/tasks_testing.h"

using namespace host::tasks;

namespace {

constexpr size_t kKeptAnswers = 1024;
constexpr size_t kKeptRejections = 1024;

struct Request {
  int32_t code = 0;
  TaskId receiver = 0;
  TaskId requester = 0;  // 0: nobody waits
  bool done = false;
  hosttest::IpcAnswer answer;
};

// Guarded by Runtime::mu.
struct Channel {
  std::map<int32_t, Request> requests;  // by message id, until finished
  std::map<TaskId, int32_t> reading;    // the request a task read and must answer
  std::deque<hosttest::IpcAnswer> answers;
  std::deque<int32_t> rejected;
};

Channel& C() {
  static auto* channel = new Channel();  // never destroyed
  return *channel;
}

template <typename T>
void Keep(std::deque<T>& list, T value, size_t limit) {
  if (list.size() >= limit) list.pop_front();
  list.push_back(std::move(value));
}

// Finishes the request (answered or not) and wakes its requester.
void FinishLocked(int32_t id, hosttest::IpcAnswer answer) {
  Runtime& rt = Runtime::Get();
  auto it = C().requests.find(id);
  if (it == C().requests.end()) return;
  Request& r = it->second;
  answer.code = r.code;
  answer.messageId = id;
  Keep(C().answers, answer, kKeptAnswers);
  if (r.requester == 0) {
    C().requests.erase(it);
    return;
  }
  r.answer = answer;
  r.done = true;
  if (Task* waiting = rt.FindLocked(r.requester)) rt.WakeLocked(waiting, WaitKind::kReply);
}

void Answer(hosttest::IpcAnswer answer) {
  Task* self = Self();
  if (!self) return;
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  auto it = C().reading.find(self->id);
  if (it == C().reading.end()) return;  // nothing to answer: a second answer is dropped
  const int32_t id = it->second;
  C().reading.erase(it);
  answer.answered = true;
  FinishLocked(id, answer);
}

// A task that ends finishes what it read and what still waits in its queue.
void DropTask(TaskId task) {
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  C().reading.erase(task);
  std::deque<int32_t> ids;
  for (const auto& [id, r] : C().requests)
    if (r.receiver == task && !r.done) ids.push_back(id);
  for (int32_t id : ids) FinishLocked(id, {});
}

[[maybe_unused]] const bool kHookRegistered = (host::RegisterTaskEndHook(DropTask), true);

}  // namespace

extern "C" {

HOST_API int MoxSendIpcRequest(TaskId task, int32_t code, int wantReply, MoxData* answer) {
  if (answer) *answer = 0;
  Task* self = Self();
  const TaskId requester = wantReply && self ? self->id : 0;
  const WqIpcRequest body{0, code};
  const int32_t id = SendMessage(task, &body, sizeof body, WQ_MSG_MACRO_REQUEST,
                                 [&](int32_t messageId, std::vector<unsigned char>& queued) {
                                   std::memcpy(queued.data(), &messageId, sizeof messageId);
                                   Request& r = C().requests[messageId];
                                   r.code = code;
                                   r.receiver = task;
                                   r.requester = requester;
                                 });
  if (id < 0) return -1;
  if (requester == 0) return 0;
  RaisePendingExit();
  PendScope pend(task);
  Runtime& rt = Runtime::Get();
  std::unique_lock<std::mutex> lock(rt.mu);
  rt.BlockLocked(lock, self, WaitKind::kReply, std::nullopt, [&] { return C().requests[id].done; });
  const hosttest::IpcAnswer a = C().requests[id].answer;
  C().requests.erase(id);
  lock.unlock();
  if (!a.answered) return 1;
  if (answer) {
    *answer = a.isText ? WqMakeStrData(static_cast<int32_t>(a.text.size()), a.text.c_str())
                       : WqMakeIntData(a.value);
  }
  return 0;
}

HOST_API int32_t MoxReadIpc(int32_t) {
  Task* self = Self();
  if (!self) return 0;
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  if (!self->current || self->current->type != WQ_MSG_MACRO_REQUEST ||
      self->current->body.size() < sizeof(WqIpcRequest))
    return 0;
  WqIpcRequest body{};
  std::memcpy(&body, self->current->body.data(), sizeof body);
  // A request read before and left unanswered is finished now.
  if (auto it = C().reading.find(self->id); it != C().reading.end() && it->second != body.id)
    FinishLocked(it->second, {});
  if (C().requests.count(body.id)) C().reading[self->id] = body.id;
  return body.code;
}

HOST_API void MoxRespond(const char* text) {
  hosttest::IpcAnswer a;
  a.isText = true;
  a.text = text ? text : "";
  Answer(a);
}

HOST_API void MoxRet(int32_t value) {
  hosttest::IpcAnswer a;
  a.value = value;
  Answer(a);
}

HOST_API void WqRejectMoxMessage(int32_t messageId) {
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  Keep(C().rejected, messageId, kKeptRejections);
  for (auto it = C().reading.begin(); it != C().reading.end(); ++it) {
    if (it->second == messageId) {
      C().reading.erase(it);
      break;
    }
  }
  FinishLocked(messageId, {});
}

}  // extern "C"

namespace hosttest {

std::vector<IpcAnswer> IpcAnswers() {
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  return {C().answers.begin(), C().answers.end()};
}

std::vector<int32_t> RejectedMessages() {
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  return {C().rejected.begin(), C().rejected.end()};
}

void ClearIpcRecords() {
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  C().answers.clear();
  C().rejected.clear();
}

}  // namespace hosttest
