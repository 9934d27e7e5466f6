// Test API of the host's OLAP client: the deadline of one call (connect, send and the whole
// answer), 10 s unless a test shortens it.
#pragma once

#include <chrono>

#include "host/api.h"

namespace hosttest {

// Sets the deadline of every later call; answers the one it replaces.
HOST_API std::chrono::milliseconds SetOlapCallDeadline(std::chrono::milliseconds deadline);

}  // namespace hosttest
