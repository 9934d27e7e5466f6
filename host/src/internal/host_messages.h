// Messages of the host's own: the host sends them to a task (for instance a
// widget callback to run in the task that owns the widget); the task's
// message wait hands each to the handler registered for its type, in the
// task, and goes on waiting, so they never reach the task's code. Their
// types are negative. Internal to the host.
#pragma once

#include <cstdint>
#include <vector>

#include "host/tasks.h"

namespace host {

// A message a wait took without being the one to act on it.
struct HeldMessage {
  int32_t type = 0;
  std::vector<unsigned char> body;
  TaskId sender = 0;
};

// Puts held messages back at the head of the calling task's inbox, in their order, so that the
// task's next wait takes them before anything that arrived since.
void PutBackMessages(std::vector<HeldMessage> held);

using HostMessageHandler = void (*)(const void* body, int32_t length);

// Registers the handler of a host message type (a negative number).
void RegisterHostMessageHandler(int32_t type, HostMessageHandler handler);

// The handler of a type, null for a message the task itself takes.
HostMessageHandler FindHostMessageHandler(int32_t type);

}  // namespace host
