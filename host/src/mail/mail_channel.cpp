// Slaved processes and their channels.
#include "mail_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "../internal/child_programs.h"
#include "../internal/poll_deadline.h"
#include "host/testing/mail_testing.h"

// Starts gateway programs on one end of a socket pair and exchanges length-prefixed frames with
// them on the other. A handle leads through the table to a shared Process, whose own lock lets one
// request and its reply pass at a time. A time-out, a lost peer or a malformed reply marks the
// channel broken, and later calls on it are refused. The handle stays in the table until
// CloseChannel removes it, closes the socket and reaps the child.
extern char** environ;

namespace host::mail {
namespace {

using host::internal::Clock;

// Shared, so a Call already holding it can finish after CloseChannel has dropped it from the
// table. Once it is in the table, fd and broken are touched only under the call lock. Destroying
// it closes nothing: CloseChannel does that.
struct Process {
  pid_t pid = 0;
  int fd = -1;
  bool broken = false;  // shut down after a time-out or a fatal failure
  std::mutex call;      // one exchange at a time on the channel
};

// Guards the table and the next handle. It is not held while waiting for a Process's call lock, so
// a slow exchange does not hold up other channels.
std::mutex gTableLock;
std::map<int, std::shared_ptr<Process>> gProcesses;
// Starts at 1 because 0 means failure; numbers are not reused after a close.
int gNextHandle = 1;
std::atomic<long long> gLimitMs{kCallLimitSeconds * 1000LL};

std::shared_ptr<Process> Find(int handle) {
  std::lock_guard<std::mutex> guard(gTableLock);
  auto it = gProcesses.find(handle);
  return it == gProcesses.end() ? nullptr : it->second;
}

bool Executable(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A plain program name is looked for beside the running program, then in
// the build's tools folder, then on PATH.
std::string Locate(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  char self[4096];
  // readlink adds no terminating zero, so the text is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string dir(self, static_cast<size_t>(n));
    dir.erase(dir.rfind('/'));
    if (Executable(dir + "/" + name)) return dir + "/" + name;
  }
#ifdef HOST_TOOLS_DIR
  const std::string built = std::string(HOST_TOOLS_DIR) + "/" + name + "/" + name;
  if (Executable(built)) return built;
#endif
  return name;
}

using host::internal::WaitFor;

enum class Io { kOk, kTimeOut, kGone };

// Sends in as many parts as the socket takes. MSG_DONTWAIT leaves the waiting to WaitFor, which
// knows the deadline, and MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE for
// the host.
Io SendAll(int fd, const std::string& bytes, Clock::time_point deadline) {
  for (size_t at = 0; at < bytes.size();) {
    const int ready = WaitFor(fd, POLLOUT, deadline);
    if (ready == 0) return Io::kTimeOut;
    if (ready < 0) return Io::kGone;
    const ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return Io::kGone;
    at += static_cast<size_t>(n);
  }
  return Io::kOk;
}

// A recv of 0 means the peer closed, so a frame cut short ends as kGone. A size of 0 succeeds at
// once.
Io ReceiveAll(int fd, char* buffer, size_t size, Clock::time_point deadline) {
  while (size > 0) {
    const int ready = WaitFor(fd, POLLIN, deadline);
    if (ready == 0) return Io::kTimeOut;
    if (ready < 0) return Io::kGone;
    const ssize_t n = recv(fd, buffer, size, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return Io::kGone;
    buffer += n;
    size -= static_cast<size_t>(n);
  }
  return Io::kOk;
}

// Call it after the channel is closed, which is the child's sign to end. waitpid gives 0 while the
// child runs; another result, even an error, ends the wait. SIGTERM follows after about 2 s,
// SIGKILL about 1 s later.
void Reap(pid_t pid) {
  for (int k = 0; k < 200; ++k) {  // up to 2 s to end by itself once its channel closed
    if (waitpid(pid, nullptr, WNOHANG) != 0) return;
    usleep(10000);
  }
  kill(pid, SIGTERM);
  for (int k = 0; k < 100; ++k) {
    if (waitpid(pid, nullptr, WNOHANG) != 0) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int StartSlavedProcess(const std::vector<std::string>& argv, std::string* reason) {
  if (argv.empty() || argv[0].empty()) {
    *reason = "No program to start";
    return 0;
  }
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    *reason = std::string("socketpair: ") + std::strerror(errno);
    return 0;
  }
  // dup2 onto the same number would keep close-on-exec: keep the child's end off 3.
  if (pair[1] == 3) {
    const int moved = fcntl(pair[1], F_DUPFD_CLOEXEC, 4);
    close(pair[1]);
    pair[1] = moved;
  }
  const std::string program = Locate(argv[0]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both ends are close-on-exec; the copy dup2 makes at 3 is not, so the child keeps just that
  // one.
  posix_spawn_file_actions_adddup2(&actions, pair[1], 3);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the host held this end too, the child's exit would not show as end of stream on pair[0].
  close(pair[1]);
  if (err != 0) {
    close(pair[0]);
    *reason = argv[0] + ": " + std::strerror(err);
    return 0;
  }
  auto p = std::make_shared<Process>();
  p->pid = pid;
  p->fd = pair[0];
  std::lock_guard<std::mutex> guard(gTableLock);
  const int handle = gNextHandle++;
  gProcesses[handle] = std::move(p);
  return handle;
}

int ChannelOf(int process) { return Find(process) ? process : 0; }

bool Call(int channel, const mailwire::Value& request, mailwire::Value* reply, std::string* reason,
          bool* fatal) {
  if (fatal) *fatal = false;
  std::shared_ptr<Process> p = Find(channel);
  if (!p) {
    *reason = "Server went away...";
    return false;
  }
  const long long limitMs = gLimitMs.load();
  const std::string frame = mailwire::EncodeFrame(request);
  Io io = Io::kOk;
  bool closed = false, oversize = false;
  std::string body;
  RunWithoutBaton([&] {
    std::lock_guard<std::mutex> one(p->call);
    // Set once the lock is held, so waiting for another exchange costs nothing. Sending, header
    // and body share this one deadline.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    // Looked at under the lock, since the channel may have been closed or broken after Find.
    if (p->fd < 0 || p->broken) {
      closed = true;
      io = Io::kGone;
      return;
    }
    io = SendAll(p->fd, frame, deadline);
    char header[4];
    if (io == Io::kOk) io = ReceiveAll(p->fd, header, sizeof header, deadline);
    if (io != Io::kOk) return;
    const uint32_t length = mailwire::FrameLength(reinterpret_cast<unsigned char*>(header));
    // Checked before the resize, so a damaged header cannot ask for a huge buffer.
    if (length > mailwire::kMaxFrame) {
      oversize = true;
      return;
    }
    body.resize(length);
    io = ReceiveAll(p->fd, body.data(), length, deadline);
  });
  if (io == Io::kTimeOut) {
    // A late reply would put the channel out of step: it is not used again.
    RunWithoutBaton([&] {
      std::lock_guard<std::mutex> one(p->call);
      // shutdown ends the stream for both sides but keeps the descriptor number taken until
      // CloseChannel closes it.
      if (p->fd >= 0) shutdown(p->fd, SHUT_RDWR);
      p->broken = true;
    });
    *reason = "Time limit (60 seconds) exceeded";
    return false;
  }
  std::string why;
  if (closed) {
    *reason = "Server went away...";
    return false;
  }
  // A reply must be an array of two with an integer first: [0, "x"] passes, ["0", "x"] and [0] do
  // not. An empty body fails in Decode.
  if (io == Io::kGone) {
    *reason = "The gateway ended during the call";
  } else if (oversize || !mailwire::Decode(body, reply, &why) ||
             reply->kind != mailwire::Value::Kind::kArray || reply->items.size() != 2 ||
             reply->items[0].kind != mailwire::Value::Kind::kInt) {
    *reason = "The gateway's reply is corrupt";
  } else {
    return true;
  }
  // Whatever follows would be out of step: the channel is not used again.
  RunWithoutBaton([&] {
    std::lock_guard<std::mutex> one(p->call);
    if (p->fd >= 0) shutdown(p->fd, SHUT_RDWR);
    p->broken = true;
  });
  if (fatal) *fatal = true;
  return false;
}

// The entry goes first, so new lookups fail and a second close answers false. The close then waits
// for a running exchange to finish.
bool CloseChannel(int channel) {
  std::shared_ptr<Process> p;
  {
    std::lock_guard<std::mutex> guard(gTableLock);
    auto it = gProcesses.find(channel);
    if (it == gProcesses.end()) return false;
    p = it->second;
    gProcesses.erase(it);
  }
  RunWithoutBaton([&] {
    std::lock_guard<std::mutex> one(p->call);
    if (p->fd >= 0) close(p->fd);
    // Tells a Call still waiting for the lock that the channel is closed; the old number may soon
    // belong to another file.
    p->fd = -1;
    Reap(p->pid);
  });
  return true;
}

// Compares without case and lets a short name match a full one either way: "mars" matches
// "mars.lan". The added dot keeps "mar" from matching.
bool IsThisMachine(const std::string& host) {
  if (host.empty() || host == "localhost" || host == "127.0.0.1" || host == "::1") return true;
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return false;
  std::string mine(name), theirs(host);
  for (auto* s : {&mine, &theirs})
    for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return theirs == mine || mine.rfind(theirs + ".", 0) == 0 || theirs.rfind(mine + ".", 0) == 0;
}

}  // namespace host::mail

namespace hosttest {

// Returns the previous limit so that it can be put back; a Call already past its load keeps the
// old one.
std::chrono::milliseconds SetMailCallLimit(std::chrono::milliseconds limit) {
  return std::chrono::milliseconds(host::mail::gLimitMs.exchange(limit.count()));
}

}  // namespace hosttest
