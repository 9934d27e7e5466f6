// The Java client link (host/java_link.h). The launcher's task listens and
// accepts; each client's connection is owned by its bound task, which reads
// request frames without holding the baton (it polls and yields), runs them
// in the sheet task through MoxbSSCall and answers each one. Records for a
// client (host/java_client.h) are sent by whichever task makes them, under
// the connection's write lock, to the client whose sheet task that is.
//
// A request may only address its own sheet task (by uid) and the windowless
// instances that task owns: another task, or an instance of another task
// (the main one of another client's sheet among them), is answered with
// 4124. A frame over 16 MiB, one that is no value, or a
// connection that ends inside a frame closes that connection with a trace;
// the sheet task goes on.
#include "host/java_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../internal/java_log.h"
#include "../internal/task_instances.h"
#include "../x11/x_layer.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "wire_frames.h"

namespace host::java {
namespace {

constexpr int kTokenBytes = 16;
constexpr int kHandshakeMs = 5000;
constexpr size_t kMaxPending = 32;
constexpr int kBacklog = 64;
constexpr int kIdleMs = 10;
constexpr int32_t kNotSheetTask = 4124;
constexpr int32_t kFlushRequest = 3002;
constexpr int32_t kCloseRequest = 1106;  // the sheet's exit command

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
  int portFileFd = -1;  // holds the port file's lock until the process ends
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

// Whether the text is one line "PORT TOKEN\n" as WqJavaLinkListen writes.
bool IsPortLine(const std::string& text) {
  const size_t space = text.find(' ');
  if (space == 0 || space == std::string::npos || space > 5) return false;
  if (text.find_first_not_of("0123456789") < space) return false;
  const size_t end = space + 1 + 2 * kTokenBytes;
  if (text.size() != end + 1 || text[end] != '\n') return false;
  return text.find_first_not_of("0123456789abcdef", space + 1) == end;
}

// Removes a port file left by a launcher that is gone: a regular file of
// this user, no link, holding a port line, that nobody holds locked. Taking
// its lock while it is removed keeps another launcher that starts meanwhile
// from taking it too. False (errno EEXIST) for anything else.
bool RemoveStalePortFile(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  bool stale = false;
  if (fd >= 0) {
    struct stat st {};
    char buf[64];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && n > 0 &&
            IsPortLine(std::string(buf, static_cast<size_t>(n))) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (stale) {
      struct stat now {};
      stale = ::lstat(path, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino &&
              ::unlink(path) == 0;
    }
    ::close(fd);
  }
  if (stale) WQTracer("java link: %s was left by a launcher that is gone; replaced\n", path);
  errno = EEXIST;
  return stale;
}

int CreatePortFile(const char* path) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST && RemoveStalePortFile(path))
    fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Another launcher took the new file between its making and its lock.
    ::close(fd);
    errno = EEXIST;
    return -1;
  }
  return fd;
}

std::string TokenFrame(const std::string& token) {
  const MoxData value = WqMakeStrData(static_cast<int32_t>(token.size()), token.c_str());
  std::string frame = EncodeFrame(value);
  WqFreeData(value);
  return frame;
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
    if (why != nullptr) WQTracer("java link: client %d: %s; connection closed\n", c.number, why);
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

// An error [text, argument] that came without its text (a file error raised
// by its number and path alone) takes the catalogue text of its number, so
// that the client can show what went wrong.
MoxData WithMessageText(int32_t status, MoxData error) {
  const char* text = WqIsArray(error) ? WqStrPtrFromArray(error, 0) : nullptr;
  if (text != nullptr && *text != '\0') return error;
  char catalogue[WQ_MSG_TEXT_MAX + 1];
  if (getStr(status, catalogue) != 0) return error;
  if (!WqIsArray(error)) {
    WqFreeData(error);
    return ErrorPair(catalogue, "");
  }
  return WqAddStrToArray(error, 0, catalogue);
}

// An instance uid (element 0 of a request) that names one of the client's
// sheet task's own instances.
bool OwnInstance(const Client& c, MoxData instance) {
  if (!WqIsInt(instance)) return false;
  return host::TaskInstanceOwner(c.sheet, WqIntFromDataPtr(instance)) == c.sheet;
}

// One request {serial, MoxbSSCall arguments}; its answer, or 0 for a frame
// that is no request.
MoxData Run(Client& c, MoxData request) {
  if (!WqIsArray(request) || WqArraySize(request) < 2) return 0;
  const int32_t serial = WqIntFromArray(request, 0);
  const MoxData args = WqArrayElement(request, 1);
  if (!WqIsArray(args)) return 0;
  const MoxData instance = WqArrayElement(args, 0);
  const bool ownTask = WqIntFromArray(args, 1) == c.sheetUid;
  if (!ownTask || (instance != 0 && !OwnInstance(c, instance))) {
    char text[WQ_MSG_TEXT_MAX + 1];
    getStr(kNotSheetTask, text);
    const int32_t named = ownTask ? WqIntFromDataPtr(instance) : WqIntFromArray(args, 1);
    return Answer(serial, kNotSheetTask, ErrorPair(text, std::to_string(named).c_str()));
  }
  if (WqIntFromArray(args, 2) == kFlushRequest) {
    MoxSendIpcRequest(c.sheet, kFlushRequest, 0, nullptr);
    return Answer(serial, 0, 0);
  }
  MoxData out = 0;
  const int32_t status = MoxCallByName("MoxbSSCall", &out, 1, args);
  if (status != 0) out = WithMessageText(status, out);
  return Answer(serial, status, out);
}

bool SheetLives(const Client& c) {
  return TaskInfo[c.sheet].uid == c.sheetUid && TaskInfo[c.sheet].in_use != 0;
}

void ServeRequests(Client& c);

// The bound task of one client: requests until the connection or the sheet
// task ends. A sheet whose client left closes as its window would.
void BoundTask(int argc, char** argv) {
  if (argc < 2) return;
  const std::shared_ptr<Client> c = ClientOfNumber(std::atoi(argv[1]));
  if (c == nullptr) return;
  ServeRequests(*c);
  if (SheetLives(*c) && !host::x11::AskTaskWindowClose(c->sheet))
    MoxSendIpcRequest(c->sheet, kCloseRequest, 0, nullptr);
}

void ServeRequests(Client& client) {
  Client* c = &client;
  std::string pending = std::move(c->early);
  for (;;) {
    if (c->closed) break;
    if (!SheetLives(*c)) {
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

// Equal bytes, looked at whole whatever differs first: the time a wrong
// token takes tells nothing of how much of it was right.
bool SameBytes(const char* a, const char* b, size_t n) {
  unsigned char differ = 0;
  for (size_t i = 0; i < n; ++i)
    differ |= static_cast<unsigned char>(static_cast<unsigned char>(a[i]) ^
                                         static_cast<unsigned char>(b[i]));
  return differ == 0;
}

enum class TokenStatus { kNeedMore, kGood, kBad };

// The first frame of a connection against the token's own frame, byte for
// byte: a frame of another length (the token with a NUL and more bytes
// among them) is refused at its count. What came after it stays in bytes.
TokenStatus CheckToken(std::string* bytes, const std::string& expected) {
  if (bytes->size() < 4) return TokenStatus::kNeedMore;
  if (!SameBytes(bytes->data(), expected.data(), 4)) return TokenStatus::kBad;
  if (bytes->size() < expected.size()) return TokenStatus::kNeedMore;
  const bool same = SameBytes(bytes->data(), expected.data(), expected.size());
  bytes->erase(0, expected.size());
  return same ? TokenStatus::kGood : TokenStatus::kBad;
}

// A connection that has not shown the token yet. Handshakes are waited for
// beside the accept loop, never one at a time: a silent peer costs one slot
// of the bounded set until its time runs out, and delays nobody.
struct Pending {
  int fd;
  int waitedMs;
  std::string bytes;
};

void Accept(int fd, std::string rest, WqJavaSheetStarter start, void* data) {
  Link& link = TheLink();
  auto c = std::make_shared<Client>();
  c->fd = fd;
  c->early = std::move(rest);
  {
    std::lock_guard<std::mutex> guard(link.mu);
    c->number = link.nextNumber++;
  }
  const TaskId sheet = start(data);
  if (sheet == 0) {
    WQTracer("java link: no sheet task for client %d\n", c->number);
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

// New connections and the handshakes that are due: a connection with the
// token is served, one that is cut, wrong or out of time is closed, and the
// oldest waiting one makes room when the set is full.
void ServeHandshakes(std::vector<Pending>* pending, int elapsedMs, WqJavaSheetStarter start,
                     void* data) {
  Link& link = TheLink();
  for (;;) {
    pollfd p{link.listenFd, POLLIN, 0};
    if (link.listenFd < 0 || ::poll(&p, 1, 0) <= 0) break;
    const int fd = ::accept4(link.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    if (pending->size() >= kMaxPending) {
      WQTracer("java link: too many connections without the token; the oldest was closed\n");
      ::close(pending->front().fd);
      pending->erase(pending->begin());
    }
    pending->push_back({fd, 0, {}});
  }
  const std::string expected = TokenFrame(link.token);
  for (size_t i = 0; i < pending->size();) {
    Pending& p = (*pending)[i];
    p.waitedMs += elapsedMs;
    const bool open = ReadSome(p.fd, &p.bytes);
    const TokenStatus status = CheckToken(&p.bytes, expected);
    if (status == TokenStatus::kNeedMore && open && p.waitedMs < kHandshakeMs) {
      ++i;
      continue;
    }
    const Pending done = std::move(p);
    pending->erase(pending->begin() + static_cast<std::ptrdiff_t>(i));
    if (status == TokenStatus::kGood) {
      Accept(done.fd, done.bytes, start, data);
    } else {
      WQTracer("java link: a client without the token was closed\n");
      ::close(done.fd);
    }
  }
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
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(s, host::java::kBacklog) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    const int e = errno;
    ::close(s);
    errno = e;
    return -1;
  }
  const std::string token = host::java::Hex(bytes, sizeof bytes);
  const int port = ntohs(addr.sin_port);
  const int fd = host::java::CreatePortFile(portFile);
  if (fd < 0) {
    const int e = errno;
    ::close(s);
    errno = e;
    return -1;
  }
  const std::string line = std::to_string(port) + " " + token + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (!written) {
    ::unlink(portFile);
    ::close(fd);
    ::close(s);
    return -1;
  }
  std::lock_guard<std::mutex> guard(link.mu);
  if (link.portFileFd >= 0) ::close(link.portFileFd);
  link.portFileFd = fd;
  link.listenFd = s;
  link.port = port;
  link.token = token;
  return 0;
}

HOST_API void WqJavaLinkServe(WqJavaSheetStarter start, void* data, volatile int* stop) {
  host::java::Link& link = host::java::TheLink();
  std::vector<host::java::Pending> pending;
  while (*stop == 0) {
    host::java::ServeHandshakes(&pending, host::java::kIdleMs * 2, start, data);
    WqDelay(host::java::kIdleMs * 2);
  }
  for (const auto& p : pending) ::close(p.fd);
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
