// feedserver: a feed server for tests, speaking the feed connector's line
// format (host/feed_wire.h) on a free port of the loopback address.
//
//   feedserver --port-file FILE --script FILE [--log FILE]
//
// The port is written to the port file (through a temporary file, so that a
// reader never sees half of it) once the server listens. The script holds
// one rule a line, "when TOPIC KEY send VALUE...": a subscription ("SUB")
// whose topic and key (wire-encoded; KEY "*" matches any) match is answered
// at once with one PUT per value, the values numbered from column 0. Lines
// starting with "#" are comments. Every line received is appended to the
// log. The server runs until it is stopped by a signal.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/feed_wire.h"
#include "runtime/file_replace.h"

namespace {

struct Rule {
  std::string topic, key;
  std::vector<std::string> values;
};

std::vector<Rule> ReadScript(const char* path) {
  std::vector<Rule> rules;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    if (!hostfeed::DecodeLine(line, &f) || f.size() < 5 || f[0] != "when" || f[3] != "send")
      continue;
    rules.push_back(Rule{f[1], f[2], std::vector<std::string>(f.begin() + 4, f.end())});
  }
  return rules;
}

void SendAll(int fd, const std::string& text) {
  for (size_t sent = 0; sent < text.size();) {
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

void Answer(int fd, const std::vector<Rule>& rules, const std::vector<std::string>& f) {
  if (f.size() < 5 || f[0] != "SUB") return;
  for (const Rule& r : rules) {
    if (r.topic != f[3] || (r.key != "*" && r.key != f[4])) continue;
    for (size_t c = 0; c < r.values.size(); ++c)
      SendAll(fd, hostfeed::EncodeLine({"PUT", f[1], f[2], std::to_string(c), r.values[c]}));
    return;
  }
}

bool WritePort(const char* path, int port) {
  return wqrt::ReplaceFile(path, std::to_string(port) + "\n") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char *portFile = nullptr, *script = nullptr, *logPath = nullptr;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--port-file") == 0)
      portFile = argv[i + 1];
    else if (std::strcmp(argv[i], "--script") == 0)
      script = argv[i + 1];
    else if (std::strcmp(argv[i], "--log") == 0)
      logPath = argv[i + 1];
  }
  if (portFile == nullptr || script == nullptr) {
    std::fprintf(stderr, "usage: feedserver --port-file FILE --script FILE [--log FILE]\n");
    return 2;
  }
  const std::vector<Rule> rules = ReadScript(script);
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener, 16) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      !WritePort(portFile, ntohs(addr.sin_port))) {
    std::perror("feedserver");
    return 1;
  }
  std::ofstream log;
  if (logPath != nullptr) log.open(logPath, std::ios::app);
  std::map<int, std::string> clients;  // descriptor -> bytes after the last newline
  for (;;) {
    std::vector<pollfd> fds{{listener, POLLIN, 0}};
    for (const auto& c : clients) fds.push_back({c.first, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return 1;
    if (fds[0].revents & POLLIN) {
      const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) clients[fd];
    }
    for (size_t i = 1; i < fds.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      const ssize_t n = ::recv(fds[i].fd, buf, sizeof buf, 0);
      if (n <= 0) {
        ::close(fds[i].fd);
        clients.erase(fds[i].fd);
        continue;
      }
      std::string& pending = clients[fds[i].fd];
      pending.append(buf, static_cast<size_t>(n));
      for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (log.is_open()) log << line << std::endl;
        std::vector<std::string> f;
        if (hostfeed::DecodeLine(line, &f)) Answer(fds[i].fd, rules, f);
      }
    }
  }
}
