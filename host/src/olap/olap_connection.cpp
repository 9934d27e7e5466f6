// The client side of the loopback connection.
#include "olap_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "../internal/poll_deadline.h"
#include "host/testing/olap_testing.h"
#include "olap_wire.h"

namespace host::olap {
namespace {

using host::internal::Clock;

// In milliseconds, 10 * 1000 = 10000 to start with. It is atomic because SetOlapCallDeadline may
// swap it while another thread is in Exchange.
std::atomic<long long> gDeadlineMs{kExchangeTimeoutSeconds * 1000LL};

// Owns the descriptor, so every return from Exchange closes it; copying is deleted because two
// owners would close it twice. The socket is non-blocking, which leaves all waiting to WaitFor and
// its deadline.
class Socket {
 public:
  Socket() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads errno, so call it before anything else can change that. The constant false lets callers
// return the result directly.
bool Fail(std::string* reason, const std::string& where) {
  *reason = where + ": " + std::strerror(errno);
  return false;
}

using host::internal::WaitFor;

// Keeps four characters of the seconds: 10000 ms gives "10.0", 250 ms gives "0.25".
bool TimedOut(std::string* reason, const std::string& where, long long ms) {
  *reason = where + ": no answer within " + std::to_string(ms / 1000.0).substr(0, 4) + " s";
  return false;
}

}  // namespace

bool Exchange(int port, const std::string& request, std::string* reply, std::string* reason) {
  const std::string where = "127.0.0.1:" + std::to_string(port);
  // The whole call has one deadline: a server that answers a byte at a time cannot hold it.
  const long long limitMs = gDeadlineMs.load();
  // A fixed point in time, not a duration: each wait below gets only what the earlier ones left
  // over.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  Socket s;
  if (s.fd() < 0) return Fail(reason, where);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EINPROGRESS) return Fail(reason, where);
    const int ready = WaitFor(s.fd(), POLLOUT, deadline);
    if (ready == 0) return TimedOut(reason, where, limitMs);
    int error = 0;
    socklen_t length = sizeof error;
    // A socket also turns writable when its connect has failed, so the outcome has to be read from
    // SO_ERROR.
    if (ready < 0 || getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
      return Fail(reason, where);
    if (error != 0) {
      // SO_ERROR hands the code back as a value, while Fail takes it from errno.
      errno = error;
      return Fail(reason, where);
    }
  }
  for (size_t sent = 0; sent < request.size();) {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a SIGPIPE
    // that could end the process. A partial send advances the offset and the loop sends the rest.
    const ssize_t n = send(s.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int ready = WaitFor(s.fd(), POLLOUT, deadline);
      if (ready == 0) return TimedOut(reason, where, limitMs);
      if (ready < 0) return Fail(reason, where);
      continue;
    }
    if (n <= 0) return Fail(reason, where);
    sent += static_cast<size_t>(n);
  }
  reply->clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = recv(s.fd(), buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int ready = WaitFor(s.fd(), POLLIN, deadline);
      if (ready == 0) return TimedOut(reason, where, limitMs);
      if (ready < 0) return Fail(reason, where);
      continue;
    }
    if (n < 0) return Fail(reason, where);
    // An orderly close before the LF fails the call even if part of the line has arrived.
    if (n == 0) {
      *reason = where + ": the server closed the connection without an answer";
      return false;
    }
    // Only the new bytes are searched, as earlier chunks held no LF. Anything after the LF is
    // dropped.
    const char* end = static_cast<const char*>(std::memchr(buffer, '\n', static_cast<size_t>(n)));
    reply->append(buffer, end ? static_cast<size_t>(end - buffer) : static_cast<size_t>(n));
    // Checked before the LF counts, so a complete but overlong line fails too.
    if (reply->size() > kd5wire::kMaxLine) {
      *reason = where + ": the answer is too long";
      return false;
    }
    if (end) return true;
  }
}

}  // namespace host::olap

namespace hosttest {

std::chrono::milliseconds SetOlapCallDeadline(std::chrono::milliseconds deadline) {
  // Returns the previous limit so that the caller can restore it. An exchange already running
  // keeps the limit it loaded at its start.
  return std::chrono::milliseconds(host::olap::gDeadlineMs.exchange(deadline.count()));
}

}  // namespace hosttest
