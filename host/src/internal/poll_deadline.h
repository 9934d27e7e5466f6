// Waiting on a descriptor until a deadline, for the host's links to its
// helper programs (the OLAP server, the mail gateway).
#pragma once

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace host::internal {

using Clock = std::chrono::steady_clock;

// Waits until the descriptor is ready for `events` or the deadline passes:
// 1 ready, 0 the deadline passed, -1 an error (errno set).
inline int WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    pollfd p{fd, events, 0};
    const int n = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1 << 30)));
    if (n < 0 && errno == EINTR) continue;
    return n <= 0 ? n : 1;
  }
}

}  // namespace host::internal
