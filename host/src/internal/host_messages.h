// Messages of the host's own: the host sends them to a task (for instance a
// widget callback to run in the task that owns the widget); the task's
// message wait hands each to the handler registered for its type, in the
// task, and goes on waiting, so they never reach the task's code. Their
// types are negative. Internal to the host.
#pragma once

#include <cstdint>

namespace host {

using HostMessageHandler = void (*)(const void* body, int32_t length);

// Registers the handler of a host message type (a negative number).
void RegisterHostMessageHandler(int32_t type, HostMessageHandler handler);

// The handler of a type, null for a message the task itself takes.
HostMessageHandler FindHostMessageHandler(int32_t type);

}  // namespace host
