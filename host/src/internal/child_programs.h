// Child programs of the host's own services. Internal to the host.
#pragma once

#include <functional>

namespace host {

// Runs a blocking call (a wait on a descriptor) without the baton, so that
// the other tasks go on meanwhile; outside a task it just runs it.
void RunWithoutBaton(const std::function<void()>& blocking);

// Runs the program with the argument vector (no shell; the program is found
// on PATH) and waits for it, letting the other tasks run meanwhile; its
// standard error goes to errorFd when that is not -1. The exit status
// (128 + the signal for a killed child), or -1 with errno when it could not
// start.
int RunChildProgram(const char* program, const char* const* argv, int errorFd);

}  // namespace host
