// The client side of the loopback connection.
#include "olap_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "olap_wire.h"

namespace host::olap {
namespace {

class Socket {
 public:
  Socket() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

bool Fail(std::string* reason, const std::string& where) {
  *reason = where + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool Exchange(int port, const std::string& request, std::string* reply, std::string* reason) {
  const std::string where = "127.0.0.1:" + std::to_string(port);
  Socket s;
  if (s.fd() < 0) return Fail(reason, where);
  timeval limit{kExchangeTimeoutSeconds, 0};
  setsockopt(s.fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(s.fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return Fail(reason, where);
  for (size_t sent = 0; sent < request.size();) {
    const ssize_t n = send(s.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(reason, where);
    sent += static_cast<size_t>(n);
  }
  reply->clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = recv(s.fd(), buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(reason, where);
    if (n == 0) {
      *reason = where + ": the server closed the connection without an answer";
      return false;
    }
    const char* end = static_cast<const char*>(std::memchr(buffer, '\n', static_cast<size_t>(n)));
    reply->append(buffer, end ? static_cast<size_t>(end - buffer) : static_cast<size_t>(n));
    if (reply->size() > kd5wire::kMaxLine) {
      *reason = where + ": the answer is too long";
      return false;
    }
    if (end) return true;
  }
}

}  // namespace host::olap
