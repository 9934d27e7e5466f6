// Message queues. A send copies the body into the receiver's inbox and wakes
// it when it waits for a message; the receiver's wait moves the head of the
// inbox into its current message, which owns the body until the next wait or
// WqMessageAbsorbed. Every wait is a switch point: other ready tasks run first.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "../internal/host_hooks.h"
#include "../internal/host_messages.h"
#include "scheduler.h"
#include "task_events.h"
#include "task_exit.h"

using namespace host::tasks;

namespace {

using Stamp = std::function<void(int32_t, std::vector<unsigned char>&)>;

// Returns the new message's id, or -1; the exported senders reduce that to 0 or -1. A thread that
// is not a task may send too, and its messages then carry sender 0.
int32_t Send(TaskId to, const void* body, int32_t length, int32_t type, const Stamp& stamp = {}) {
  if (length < 0 || (length > 0 && !body)) return -1;
  Task* self = Self();
  const TaskId from = self ? self->id : 0;
  Runtime& rt = Runtime::Get();
  int32_t id = 0;
  {
    // Lookup, id, stamp, queueing and wake are one step under the mutex. FinishTask sets `ending`
    // and clears the inbox under the same mutex, so no message can land in an inbox that was
    // already emptied.
    std::lock_guard<std::mutex> guard(rt.mu);
    Task* receiver = rt.FindLocked(to);
    if (!receiver || receiver->ending) return -1;
    Message message;
    const auto* bytes = static_cast<const unsigned char*>(body);
    message.body.assign(bytes, bytes + length);
    message.type = type;
    id = message.id = ++rt.last_msg_id;
    message.sender = from;
    // The stamp may change the queued copy, so it has to run before the move into the inbox.
    // Runtime::mu is held and not recursive: a stamp that calls back into a function that locks it
    // would deadlock.
    if (stamp) stamp(id, message.body);
    receiver->inbox.push_back(std::move(message));
    // Does nothing unless the receiver is blocked for a message. None is missed that way, because
    // BlockLocked tests the inbox under this mutex before it sleeps.
    rt.WakeLocked(receiver, WaitKind::kMessage);
  }
  RecordEvent({hosttest::TaskEventKind::kSent, from, self ? self->uid : 0, to, type, length, {}});
  return id;
}

struct HandlerTable {
  std::mutex mu;
  std::vector<std::pair<int32_t, host::HostMessageHandler>> entries;
};

HandlerTable& Handlers() {
  static HandlerTable* table = new HandlerTable();
  return *table;
}

}  // namespace

namespace host {

int32_t tasks::SendMessage(TaskId to, const void* body, int32_t length, int32_t type,
                           const Stamp& stamp) {
  return Send(to, body, length, type, stamp);
}

// One entry per type: registering a type again replaces its handler. A null handler makes
// WqTimedGetMessage deliver that type to the task like any other message.
void RegisterHostMessageHandler(int32_t type, HostMessageHandler handler) {
  HandlerTable& table = Handlers();
  std::lock_guard<std::mutex> guard(table.mu);
  for (auto& entry : table.entries) {
    if (entry.first == type) {
      entry.second = handler;
      return;
    }
  }
  table.entries.emplace_back(type, handler);
}

HostMessageHandler FindHostMessageHandler(int32_t type) {
  // Only negative types can be the host's own, so ordinary messages skip the table and its mutex.
  // WqTimedGetMessage calls this with Runtime::mu held; code holding the table's mutex must
  // therefore not take Runtime::mu.
  if (type >= 0) return nullptr;
  HandlerTable& table = Handlers();
  std::lock_guard<std::mutex> guard(table.mu);
  for (const auto& entry : table.entries)
    if (entry.first == type) return entry.second;
  return nullptr;
}

// Returns messages to the front of the caller's own inbox, ahead of what arrived meanwhile. No
// wake is needed, since the receiver is the running task itself.
void PutBackMessages(std::vector<HeldMessage> held) {
  Task* self = Self();
  if (!self || held.empty()) return;
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  // Walking backwards while pushing to the front keeps the order: held A, B and inbox C gives B, C
  // and then A, B, C. The messages get new ids, so an id noted earlier no longer names them.
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
    Message message;
    message.body = std::move(it->body);
    message.type = it->type;
    message.id = ++rt.last_msg_id;
    message.sender = it->sender;
    self->inbox.push_front(std::move(message));
  }
}

}  // namespace host

extern "C" {

// Looks only at the inbox, not at the current message, and removes nothing. `match` runs under
// Runtime::mu, so it must not send, wait or call anything else that takes that mutex.
HOST_API int WqPeekMessages(int32_t type, WqMessageMatchFunc match, void* arg) {
  Task* self = Self();
  if (!self || !match) return 0;
  Runtime& rt = Runtime::Get();
  std::lock_guard<std::mutex> guard(rt.mu);
  for (const Message& m : self->inbox)
    if (m.type == type && match(m.body.data(), static_cast<int32_t>(m.body.size()), arg)) return 1;
  return 0;
}

HOST_API int WqSendMes(TaskId task, const void* body, int32_t length, int32_t type) {
  return Send(task, body, length, type) < 0 ? -1 : 0;
}

HOST_API int IPCXsendMes(int32_t mode, TaskId task, const void* body, int32_t length, int32_t type,
                         TaskId topTask) {
  return Send(task, body, length, type) < 0 ? -1 : 0;
}

// Returns 0 with a message and 1 without one. A negative timeout waits without limit, 0 only
// polls, and a positive one is in milliseconds.
HOST_API int WqTimedGetMessage(int32_t timeoutMs, void** data, int32_t* second, int32_t* type,
                               int32_t* msgId, int32_t* spare) {
  Task* self = Self();
  if (!self) return 1;
  RaisePendingExit();
  // A wait that may block ends the busy time: the watch goes.
  if (timeoutMs != 0) host::HookSlots().endHourglass(self->id);
  RecordEvent({hosttest::TaskEventKind::kWaited, self->id, self->uid, 0, timeoutMs, 0, {}});
  Runtime& rt = Runtime::Get();
  const Deadline deadline = DeadlineAfter(timeoutMs);
  std::unique_lock<std::mutex> lock(rt.mu);
  // The previous message's body is freed here, so pointers into it end now even if this wait times
  // out.
  self->current.reset();
  // Yielding before the inbox is looked at lets a zero timeout find a message that another ready
  // task sends during this very call.
  rt.YieldLocked(lock, self);
  // Each round either runs one host message or leaves the loop. The deadline was fixed before it,
  // so host messages don't extend the wait: with 500 ms, one handled after 200 ms leaves 300 ms.
  for (;;) {
    if (timeoutMs != 0) {
      rt.BlockLocked(lock, self, WaitKind::kMessage, deadline,
                     [&] { return !self->inbox.empty(); });
    }
    if (self->inbox.empty()) return 1;
    const host::HostMessageHandler handler = host::FindHostMessageHandler(self->inbox.front().type);
    if (!handler) break;
    // The host's own message runs here, in the task, without the lock.
    Message own = std::move(self->inbox.front());
    // The message leaves the inbox before the lock is dropped, so a wait made inside the handler
    // can't meet it again, and the handler may send because the mutex is free.
    self->inbox.pop_front();
    lock.unlock();
    handler(own.body.data(), static_cast<int32_t>(own.body.size()));
    lock.lock();
  }
  self->current = std::move(self->inbox.front());
  self->inbox.pop_front();
  Message& message = *self->current;
  const int32_t length = static_cast<int32_t>(message.body.size());
  // The caller gets a pointer into the current message, not a copy, and must not free it. An empty
  // body gives null.
  if (data) *data = message.body.empty() ? nullptr : message.body.data();
  if (second) *second = length;
  if (type) *type = message.type;
  if (msgId) *msgId = message.id;
  if (spare) *spare = message.sender;
  const hosttest::TaskEvent event{hosttest::TaskEventKind::kReceived,
                                  self->id,
                                  self->uid,
                                  message.sender,
                                  message.type,
                                  length,
                                  {}};
  lock.unlock();
  RecordEvent(event);
  return 0;
}

// Splits the current message into a leading int32_t kind and the text after it. The message isn't
// consumed, so a second call gives the same answer; on failure the outputs stay 0 and null.
HOST_API int ACgetEvent(int32_t* kind, void** data) {
  if (kind) *kind = 0;
  if (data) *data = nullptr;
  Task* self = Self();
  if (!self) return -1;
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  if (!self->current) return -1;
  Message& m = *self->current;
  if ((m.type != WQ_MSG_DOC_EVENT && m.type != WQ_MSG_DOC_EVENT_101 &&
       m.type != WQ_MSG_DOC_EVENT_177) ||
      m.body.size() < sizeof(int32_t))
    return -1;
  // The name is read as a text: one NUL is always there at its end.
  if (m.body.back() != 0) m.body.push_back(0);
  int32_t k = 0;
  std::memcpy(&k, m.body.data(), sizeof k);
  if (kind) *kind = k;
  if (data) *data = m.body.data() + sizeof k;
  return 0;
}

HOST_API void WqMessageAbsorbed(void) {
  Task* self = Self();
  if (!self) return;
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  self->current.reset();
}

// Copies the current message without consuming it. A 10-byte body into a 4-byte buffer returns 4
// with *length 10, which shows the cut; into 16 bytes it returns 10 and zeroes the last 6. A null
// buffer just asks for the length, type and sender.
HOST_API int32_t THIMevMes(void* buffer, int32_t size, int32_t* length, int32_t* type,
                           int32_t* sender) {
  Task* self = Self();
  if (!self) return -1;
  std::lock_guard<std::mutex> guard(Runtime::Get().mu);
  if (!self->current) return -1;
  const Message& message = *self->current;
  const int32_t full = static_cast<int32_t>(message.body.size());
  int32_t copied = 0;
  if (buffer && size > 0) {
    copied = std::min(size, full);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (copied > 0) std::memcpy(buffer, message.body.data(), static_cast<size_t>(copied));
    std::memset(static_cast<unsigned char*>(buffer) + copied, 0,
                static_cast<size_t>(size - copied));
  }
  if (length) *length = full;
  if (type) *type = message.type;
  if (sender) *sender = message.sender;
  return copied;
}

}  // extern "C"
