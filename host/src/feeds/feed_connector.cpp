// The host's real-time feed connector: the six feed macros of the sheets
// ("ss_rt_register_all$", "ss_rt_unregister$", "ss_rt_contrib$",
// "ss_mv_contrib$", "ss_rt_uncontrib$", "rt_toss_all_task_items$") as the
// host's own macro functions, sending requests and contributions as lines
// (host/feed_wire.h) to a feed server on the loopback address, at the port
// the setting WQ_FEED_PORT names. Values the server sends back go to the
// sheet through the put-data command (1216, mode 3) by the builtin
// MoxbSSCall, from a connector task that polls the connection between
// waits, so that it never holds the baton while it waits.
//
// One connection serves every sheet task of the process; requests carry the
// sheet task's uid. The connector keeps which items it subscribed
// (feed_items.h), so that the OLAP gateway can tell whether any of its
// channels is in use. Without the setting, or when the server cannot be
// reached, the macros fail with 4135 (releasing a task's items is then a
// no-op). A line longer than 64 KiB from the server ends the connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "../internal/host_builtins.h"
#include "feed_items.h"
#include "host/feed_wire.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"

namespace host::feeds {

namespace {

constexpr int32_t kPollMs = 20;
constexpr size_t kLineMax = 64 * 1024;
constexpr int32_t kMacroFailed = MOX_ERR_MACRO_FAILED;
constexpr int32_t kPutDataCommand = 1216;
constexpr int32_t kRealTimeRows = 3;

struct Connection {
  std::mutex mu;
  int fd = -1;
  bool reading = false;  // the connector task runs
  std::string pending;   // bytes received after the last newline
  // The items sent, (sheet task, row) -> topic; a closed connection ends them.
  std::map<std::pair<int32_t, int32_t>, std::string> items;
};

Connection& C() {
  static auto* c = new Connection();  // never destroyed: the connector task may outlive exit
  return *c;
}

int Port() {
  const char* text = std::getenv("WQ_FEED_PORT");
  if (text == nullptr) return 0;
  char* end = nullptr;
  const long port = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && port > 0 && port < 65536 ? static_cast<int>(port) : 0;
}

void CloseLocked(Connection& c) {
  if (c.fd >= 0) ::close(c.fd);
  c.fd = -1;
  c.pending.clear();
  c.items.clear();
}

// Puts one value of the server into the sheet's real-time row.
void Deliver(const hostfeed::FeedPut& put) {
  MoxData datum = 0;
  switch (put.value.kind) {
    case hostfeed::FeedValue::kNumber:
      datum = WqMakeFloatData(put.value.number);
      break;
    case hostfeed::FeedValue::kText:
      datum = WqMakeStrData(-1, put.value.text.c_str());
      break;
    case hostfeed::FeedValue::kNa:
      datum = WqSSMakeNaData();
      break;
    case hostfeed::FeedValue::kError:
      datum = WqSSMakeErrorData();
      break;
  }
  MoxData item = WqMakeArray(0);
  item = WqAddIntToArray(item, 0, put.row);
  item = WqWriteArray(item, 1, datum);
  item = WqAddIntToArray(item, 2, put.column);
  MoxData call = WqMakeArray(0);
  call = WqWriteArray(call, 0, 0);
  call = WqAddIntToArray(call, 1, put.uid);
  call = WqAddIntToArray(call, 2, kPutDataCommand);
  call = WqAddIntToArray(call, 3, kRealTimeRows);
  call = WqWriteArray(call, 4, WqWriteArray(WqMakeArray(0), 0, item));
  MoxCallByName("MoxbSSCall", nullptr, 1, call);
  WqFreeData(call);
}

// The complete lines received so far; false when the connection ended.
bool Receive(std::vector<std::string>* lines) {
  Connection& c = C();
  std::lock_guard<std::mutex> guard(c.mu);
  if (c.fd < 0) return false;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      c.pending.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0 && errno == EINTR) continue;
    CloseLocked(c);
    return false;
  }
  for (size_t nl; (nl = c.pending.find('\n')) != std::string::npos;) {
    lines->push_back(c.pending.substr(0, nl));
    c.pending.erase(0, nl + 1);
  }
  if (c.pending.size() > kLineMax) {
    CloseLocked(c);
    return false;
  }
  return true;
}

void Reader(int, char**) {
  WqMakeMeTopLevelTask(1);
  for (;;) {
    if (WqTimedGetMessage(kPollMs, nullptr, nullptr, nullptr, nullptr, nullptr) == 0)
      WqMessageAbsorbed();
    std::vector<std::string> lines;
    const bool open = Receive(&lines);
    for (const std::string& line : lines) {
      std::vector<std::string> fields;
      hostfeed::FeedPut put;
      if (hostfeed::DecodeLine(line, &fields) && hostfeed::ParsePut(fields, &put)) Deliver(put);
    }
    if (!open) break;
  }
  std::lock_guard<std::mutex> guard(C().mu);
  C().reading = false;
}

// Connects when not connected; false (with the reason) when it cannot.
bool Connect(std::string* why) {
  Connection& c = C();
  std::lock_guard<std::mutex> guard(c.mu);
  if (c.fd >= 0) return true;
  const int port = Port();
  if (port == 0) {
    *why = "No feed server (WQ_FEED_PORT)";
    return false;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (fd >= 0) ::close(fd);
    *why = "Feed server not reachable on port " + std::to_string(port);
    return false;
  }
  c.fd = fd;
  if (!c.reading && WqStartTask("feed-connector", &Reader, 0, nullptr, 0) != 0) c.reading = true;
  return true;
}

// Sends the line; 0, or raises the macro's failure. A subscription sent is
// kept, a release forgets it.
MoxData Send(const std::vector<std::string>& fields) {
  std::string why;
  if (!Connect(&why)) {
    WqError(kMacroFailed, "Feed request not sent", why.c_str());
    return 0;
  }
  const std::string line = hostfeed::EncodeLine(fields);
  Connection& c = C();
  std::lock_guard<std::mutex> guard(c.mu);
  for (size_t sent = 0; sent < line.size();) {
    const ssize_t n = ::send(c.fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      CloseLocked(c);
      WqError(kMacroFailed, "Feed request not sent", "the feed server closed the connection");
      return 0;
    }
    sent += static_cast<size_t>(n);
  }
  const auto number = [](const std::string& text) {
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
  };
  if (fields[0] == "SUB") {
    c.items[{number(fields[1]), number(fields[2])}] = fields[3];
  } else if (fields[0] == "UNSUB") {
    c.items.erase({number(fields[1]), number(fields[2])});
  } else if (fields[0] == "TOSS") {
    const int32_t uid = number(fields[1]);
    std::erase_if(c.items, [uid](const auto& item) { return item.first.first == uid; });
  }
  return 0;
}

std::string Uid() { return std::to_string(WqMyTaskUID()); }

// The texts of a value, arrays flattened in order.
void Texts(MoxData v, std::vector<std::string>* out) {
  if (WqIsArray(v)) {
    for (int32_t i = 0; i < WqArraySize(v); ++i) Texts(WqArrayElement(v, i), out);
    return;
  }
  out->push_back(WqStrPtrFromDataPtr(v));
}

MoxData RegisterAll(int32_t count, const MoxData* args) {
  const MoxData list = count > 0 ? args[0] : 0;
  for (int32_t i = 0; i < WqArraySize(list); ++i) {
    const MoxData r = WqArrayElement(list, i);
    std::vector<std::string> f{"SUB", Uid(), std::to_string(WqIntFromArray(r, 2)),
                               WqStrPtrFromArray(r, 0), WqStrPtrFromArray(r, 1)};
    if (WqIsString(WqArrayElement(r, 3))) f.push_back(WqStrPtrFromArray(r, 3));
    Send(f);
  }
  return 0;
}

MoxData ItemMessage(const char* verb, int32_t count, const MoxData* args) {
  if (count < 2) return 0;
  return Send(
      {verb, Uid(), std::to_string(WqIntFromDataPtr(args[1])), WqStrPtrFromDataPtr(args[0])});
}

MoxData Contribution(const char* verb, int32_t count, const MoxData* args) {
  if (count < 1) return 0;
  std::vector<std::string> f{verb, Uid(), std::to_string(WqIntFromDataPtr(args[0]))};
  for (int32_t i = 1; i < count; ++i) Texts(args[i], &f);
  return Send(f);
}

MoxData Toss(int32_t count, const MoxData* args) {
  {
    std::lock_guard<std::mutex> guard(C().mu);
    if (C().fd < 0) return 0;  // nothing was ever sent: nothing to release
  }
  return Send({"TOSS", std::to_string(count > 0 ? WqIntFromDataPtr(args[0]) : WqMyTaskUID())});
}

MoxData Unregister(int32_t n, const MoxData* a) { return ItemMessage("UNSUB", n, a); }
MoxData Uncontribute(int32_t n, const MoxData* a) { return ItemMessage("UNCONTRIB", n, a); }
MoxData Contribute(int32_t n, const MoxData* a) { return Contribution("CONTRIB", n, a); }
MoxData ContributeMulti(int32_t n, const MoxData* a) { return Contribution("MVCONTRIB", n, a); }

constexpr interp::HostBuiltin kBuiltins[] = {
    {"ss_rt_register_all$", &RegisterAll}, {"ss_rt_unregister$", &Unregister},
    {"ss_rt_uncontrib$", &Uncontribute},   {"ss_rt_contrib$", &Contribute},
    {"ss_mv_contrib$", &ContributeMulti},  {"rt_toss_all_task_items$", &Toss},
};

}  // namespace

std::span<const interp::HostBuiltin> FeedBuiltins() { return kBuiltins; }

bool AnyItemOnTopic(const std::string& prefix) {
  Connection& c = C();
  std::lock_guard<std::mutex> guard(c.mu);
  for (const auto& item : c.items)
    if (item.second.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

}  // namespace host::feeds
