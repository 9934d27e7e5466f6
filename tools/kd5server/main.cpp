// kd5server: the OLAP server stand-in. `kd5server [--admin DIR NAME]
// CUBEFILE PORTFILE` reads the cube file, listens on 127.0.0.1 at a port the
// system chooses, writes that port (a decimal number and a line feed) to
// PORTFILE once it listens, with --admin also enters itself as the server NAME
// in the admin file DIR/kd5.adm (docs/formats/kd5-admin-file.md), and answers
// request lines until it is stopped (SIGTERM). Saves go back to CUBEFILE. Each connection is
// served by a thread of its own until the client closes it, so that a client
// that is slow to send holds only its own connection; the answers take turns
// on the one model. Exit status 2 when the cube file cannot be read, 1 when
// the socket cannot be set up.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "answers.h"
#include "cube_file.h"
#include "runtime/file_replace.h"
#include "sessions.h"

namespace {

// A client that stops sending mid-line is dropped after this long.
constexpr int kIdleSeconds = 30;
// Connections served at once; one more is closed at once.
constexpr int kMaxConnections = 64;

std::mutex gModelLock;  // one answer at a time: writes change the model
std::atomic<int> gConnections{0};
constexpr std::streamoff kMaxFileBytes = 64 << 20;

int Fail(const char* what) {
  std::fprintf(stderr, "kd5server: %s: %s\n", what, std::strerror(errno));
  return 1;
}

bool SendAll(int fd, const std::string& text) {
  for (size_t sent = 0; sent < text.size();) {
    const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Answers the connection's lines until it closes, breaks or oversteps.
void Serve(int fd, kd5server::ServerState& state) {
  timeval idle{kIdleSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
  std::string pending;
  char buffer[4096];
  for (;;) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      kd5wire::Request request;
      kd5wire::Reply reply;
      std::string reason;
      if (kd5wire::DecodeRequest(std::string_view(pending).substr(0, end), &request, &reason)) {
        const std::lock_guard<std::mutex> guard(gModelLock);
        reply = kd5server::Serve(state, request);
      } else
        reply = {kd5wire::ReplyKind::kError, 0, "Malformed request", kd5server::kRefused, reason};
      if (!SendAll(fd, kd5wire::EncodeReply(reply))) return;
    }
    if (pending.size() > kd5wire::kMaxLine) {
      SendAll(fd, kd5wire::EncodeReply({kd5wire::ReplyKind::kError, 0, "Malformed request",
                                        kd5server::kRefused, "line too long"}));
      return;
    }
  }
}

bool WritePort(const std::string& path, int port) {
  return wqrt::ReplaceFile(path.c_str(), std::to_string(port) + "\n") == 0;
}

// The admin file with this server's line in place of an earlier one of the
// same name; the other servers' lines stay.
bool WriteAdmin(const std::string& dir, const std::string& name, int port) {
  const std::string path = dir + "/kd5.adm";
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  quoted += '"';
  std::ostringstream kept;
  {
    std::ifstream old(path);
    for (std::string line; std::getline(old, line);)
      if (line.rfind(quoted + ' ', 0) != 0 && line != quoted) kept << line << '\n';
  }
  kept << quoted << ' ' << port << '\n';
  return wqrt::ReplaceFile(path.c_str(), kept.str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string adminDir, adminName;
  if (argc == 6 && std::string(argv[1]) == "--admin") {
    adminDir = argv[2];
    adminName = argv[3];
    argv += 3;
    argc -= 3;
  }
  if (argc != 3 ||
      (!adminDir.empty() && (adminName.empty() || adminName.find('\n') != std::string::npos))) {
    std::fprintf(stderr, "usage: kd5server [--admin DIR NAME] CUBEFILE PORTFILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || text.tellp() > kMaxFileBytes) {
    std::fprintf(stderr, "kd5server: %s: cannot be read\n", argv[1]);
    return 2;
  }
  kd5server::ServerState state;
  state.cubeFile = argv[1];
  std::string error;
  if (!kd5server::ReadCubeFile(text.str(), &state.model, &error)) {
    std::fprintf(stderr, "kd5server: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return Fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    return Fail("bind");
  if (listen(listener, 16) != 0) return Fail("listen");
  if (getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return Fail("getsockname");
  // The port file says the server is ready: the admin file is written before it.
  if (!adminDir.empty() && !WriteAdmin(adminDir, adminName, ntohs(address.sin_port)))
    return Fail((adminDir + "/kd5.adm").c_str());
  if (!WritePort(argv[2], ntohs(address.sin_port))) return Fail(argv[2]);
  for (;;) {
    const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return Fail("accept");
    }
    if (gConnections.fetch_add(1) >= kMaxConnections) {
      --gConnections;
      close(client);
      continue;
    }
    std::thread([client, &state] {
      Serve(client, state);
      close(client);
      --gConnections;
    }).detach();
  }
}
