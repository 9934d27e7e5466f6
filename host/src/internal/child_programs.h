// Child programs of the host's own services. Internal to the host.
#pragma once

namespace host {

// Runs the program with the argument vector (no shell; the program is found
// on PATH) and waits for it, letting the other tasks run meanwhile; its
// standard error goes to errorFd when that is not -1. The exit status
// (128 + the signal for a killed child), or -1 with errno when it could not
// start.
int RunChildProgram(const char* program, const char* const* argv, int errorFd);

}  // namespace host
