// The Java client link (host/java_link.h). The launcher's task listens and
// accepts; each client's connection is owned by its bound task, which reads
// request frames without holding the baton (it polls and yields), runs them
// in the sheet task through MoxbSSCall and answers each one. Records for a
// client (host/java_client.h) are sent by whichever task makes them, under
// the connection's write lock, to the client whose sheet task that is.
//
// A request may only address its own sheet task (by uid): another uid is
// answered with 4124. A frame over 16 MiB, one that is no value, or a
// connection that ends inside a frame closes that connection with a trace;
// the sheet task goes on.
#include "host/java_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../internal/java_log.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "wire_frames.h"

namespace host::java {
namespace {

constexpr int kTokenBytes = 16;
constexpr int kHandshakeMs = 5000;
constexpr int kIdleMs = 10;
constexpr int32_t kNotSheetTask = 4124;
constexpr int32_t kFlushRequest = 3002;

struct Client {
  int fd = -1;
  int32_t number = 0;
  TaskId sheet = 0;
  int32_t sheetUid = 0;
  TaskId bound = 0;
  std::mutex writeMu;
  bool closed = false;
  std::string early;  // bytes that came with the token, for the bound task
};

struct Link {
  std::mutex mu;
  int listenFd = -1;
  int port = 0;
  std::string token;
  int32_t nextNumber = 1;
  std::vector<std::shared_ptr<Client>> clients;
};

Link& TheLink() {
  static Link* link = new Link;  // lives past every task's end
  return *link;
}

std::string Hex(const unsigned char* bytes, int n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < n; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

std::shared_ptr<Client> ClientOfSheet(TaskId sheet) {
  Link& link = TheLink();
  std::lock_guard<std::mutex> guard(link.mu);
  for (const auto& c : link.clients)
    if (c->sheet == sheet && !c->closed) return c;
  return nullptr;
}

std::shared_ptr<Client> ClientOfNumber(int32_t number) {
  Link& link = TheLink();
  std::lock_guard<std::mutex> guard(link.mu);
  for (const auto& c : link.clients)
    if (c->number == number) return c;
  return nullptr;
}

bool SendAll(Client& c, const std::string& bytes) {
  std::lock_guard<std::mutex> guard(c.writeMu);
  if (c.closed || c.fd < 0) return false;
  size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = ::send(c.fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      c.closed = true;
      return false;
    }
    at += static_cast<size_t>(n);
  }
  return true;
}

void Close(Client& c, const char* why) {
  std::lock_guard<std::mutex> guard(c.writeMu);
  if (c.fd >= 0) {
    if (why != nullptr) WQTracer("java link: client %d: %s; connection closed", c.number, why);
    ::close(c.fd);
    c.fd = -1;
  }
  c.closed = true;
}

// Reads what has arrived without blocking; false when the peer ended.
bool ReadSome(int fd, std::string* into) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      into->append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) return false;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  }
}

MoxData Answer(int32_t serial, int32_t status, MoxData result) {
  MoxData a = WqMakeArray(3);
  a = WqAddIntToArray(a, 0, serial);
  a = WqAddIntToArray(a, 1, status);
  return WqWriteArray(a, 2, result);
}

MoxData ErrorPair(const char* text, const char* argument) {
  MoxData e = WqMakeArray(2);
  e = WqAddStrToArray(e, 0, text);
  return WqAddStrToArray(e, 1, argument);
}

// One request {serial, MoxbSSCall arguments}; its answer, or 0 for a frame
// that is no request.
MoxData Run(Client& c, MoxData request) {
  if (!WqIsArray(request) || WqArraySize(request) < 2) return 0;
  const int32_t serial = WqIntFromArray(request, 0);
  const MoxData args = WqArrayElement(request, 1);
  if (!WqIsArray(args)) return 0;
  if (WqIntFromArray(args, 1) != c.sheetUid) {
    char text[WQ_MSG_TEXT_MAX + 1];
    getStr(kNotSheetTask, text);
    return Answer(serial, kNotSheetTask,
                  ErrorPair(text, std::to_string(WqIntFromArray(args, 1)).c_str()));
  }
  if (WqIntFromArray(args, 2) == kFlushRequest) {
    MoxSendIpcRequest(c.sheet, kFlushRequest, 0, nullptr);
    return Answer(serial, 0, 0);
  }
  MoxData out = 0;
  const int32_t status = MoxCallByName("MoxbSSCall", &out, 1, args);
  return Answer(serial, status, out);
}

// The bound task of one client: requests until the connection or the sheet
// task ends.
void BoundTask(int argc, char** argv) {
  if (argc < 2) return;
  const std::shared_ptr<Client> c = ClientOfNumber(std::atoi(argv[1]));
  if (c == nullptr) return;
  std::string pending = std::move(c->early);
  for (;;) {
    if (c->closed) break;
    if (TaskInfo[c->sheet].uid != c->sheetUid || TaskInfo[c->sheet].in_use == 0) {
      Close(*c, nullptr);
      break;
    }
    const bool open = ReadSome(c->fd, &pending);
    bool worked = false;
    for (;;) {
      MoxData request = 0;
      std::string why;
      const FrameStatus status = TakeFrame(&pending, &request, &why);
      if (status == FrameStatus::kNeedMore) break;
      if (status == FrameStatus::kBad) {
        Close(*c, why.c_str());
        return;
      }
      worked = true;
      const MoxData answer = Run(*c, request);
      WqFreeData(request);
      if (answer == 0) {
        Close(*c, "a frame that is no request");
        return;
      }
      SendAll(*c, EncodeFrame(answer));
      WqFreeData(answer);
    }
    if (!open) {
      Close(*c, pending.empty() ? nullptr : "the connection ended inside a frame");
      break;
    }
    if (!worked) WqDelay(kIdleMs);
  }
}

// The token frame, waited for while other tasks run; false when it does not
// come, is cut or is not the token. What came after it stays in rest.
bool Handshake(int fd, const std::string& token, std::string* rest) {
  std::string& pending = *rest;
  for (int waited = 0; waited < kHandshakeMs; waited += kIdleMs) {
    const bool open = ReadSome(fd, &pending);
    MoxData first = 0;
    std::string why;
    const FrameStatus status = TakeFrame(&pending, &first, &why);
    if (status == FrameStatus::kFrame) {
      const bool ok = WqIsString(first) && token == WqStrFromDataPtr(first);
      WqFreeData(first);
      return ok;
    }
    if (status == FrameStatus::kBad || !open) return false;
    WqDelay(kIdleMs);
  }
  return false;
}

void Accept(int fd, WqJavaSheetStarter start, void* data) {
  Link& link = TheLink();
  std::string rest;
  if (!Handshake(fd, link.token, &rest)) {
    WQTracer("java link: a client without the token was closed");
    ::close(fd);
    return;
  }
  auto c = std::make_shared<Client>();
  c->fd = fd;
  c->early = std::move(rest);
  {
    std::lock_guard<std::mutex> guard(link.mu);
    c->number = link.nextNumber++;
  }
  const TaskId sheet = start(data);
  if (sheet == 0) {
    WQTracer("java link: no sheet task for client %d", c->number);
    ::close(fd);
    return;
  }
  // Bound before the sheet task first runs: it loads and makes its window
  // knowing it serves a client.
  TaskInfo[sheet].flags |= WQ_TASK_BOUND;
  TaskInfo[sheet].bound_win = c->number;
  c->sheet = sheet;
  c->sheetUid = DezoUIDPid(sheet);
  {
    std::lock_guard<std::mutex> guard(link.mu);
    link.clients.push_back(c);
  }
  const std::string number = std::to_string(c->number);
  const char* argv[] = {"gridwork-client", number.c_str(), nullptr};
  const TaskId bound = WqStartTask("gridwork-client", &BoundTask, 2, argv, 0);
  if (bound == 0) {
    Close(*c, "its bound task did not start");
    return;
  }
  TaskInfo[bound].flags |= WQ_TASK_BOUND;
  TaskInfo[bound].bound_win = c->number;
  c->bound = bound;
}

}  // namespace

// A record for the client of the calling sheet task, as one frame
// {client id, code, data}; the init record also binds the client's task to
// the window it announces.
void SendRecord(int16_t window, int32_t code, MoxData data, bool notice, int32_t clientId) {
  const std::shared_ptr<Client> c = ClientOfSheet(DezoMyPid());
  if (c == nullptr) return;
  const int32_t id =
      notice && clientId != 0
          ? clientId
          : static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(window)) << 16 |
                                 static_cast<uint32_t>(c->number));
  MoxData frame = WqMakeArray(3);
  frame = WqAddIntToArray(frame, 0, id);
  frame = WqAddIntToArray(frame, 1, code);
  frame = WqAddDataToArray(frame, 2, data);
  SendAll(*c, EncodeFrame(frame));
  WqFreeData(frame);
  if (!notice && (code == 6 || code == 202 || code == 220) && c->bound != 0)
    TaskInfo[c->bound].bound_win = id;
}

}  // namespace host::java

extern "C" {

HOST_API int WqJavaLinkListen(const char* portFile) {
  host::java::Link& link = host::java::TheLink();
  unsigned char bytes[host::java::kTokenBytes];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return -1;
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(s, 8) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    const int e = errno;
    ::close(s);
    errno = e;
    return -1;
  }
  const std::string token = host::java::Hex(bytes, sizeof bytes);
  const int port = ntohs(addr.sin_port);
  const int fd = ::open(portFile, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int e = errno;
    ::close(s);
    errno = e;
    return -1;
  }
  const std::string line = std::to_string(port) + " " + token + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ::close(fd);
  if (!written) {
    ::close(s);
    ::unlink(portFile);
    return -1;
  }
  std::lock_guard<std::mutex> guard(link.mu);
  link.listenFd = s;
  link.port = port;
  link.token = token;
  return 0;
}

HOST_API void WqJavaLinkServe(WqJavaSheetStarter start, void* data, volatile int* stop) {
  host::java::Link& link = host::java::TheLink();
  while (*stop == 0) {
    pollfd p{link.listenFd, POLLIN, 0};
    if (link.listenFd >= 0 && ::poll(&p, 1, 0) > 0) {
      const int fd = ::accept4(link.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) host::java::Accept(fd, start, data);
    }
    WqDelay(host::java::kIdleMs * 2);
  }
  std::vector<std::shared_ptr<host::java::Client>> clients;
  {
    std::lock_guard<std::mutex> guard(link.mu);
    clients.swap(link.clients);
    if (link.listenFd >= 0) ::close(link.listenFd);
    link.listenFd = -1;
    link.port = 0;
  }
  for (const auto& c : clients) host::java::Close(*c, nullptr);
}

HOST_API int WqJavaLinkPort(void) { return host::java::TheLink().port; }

}  // extern "C"
