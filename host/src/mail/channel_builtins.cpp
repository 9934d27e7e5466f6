// The builtins of the private channel: WQNET_START_SLAVED_PROCESS@ starts a
// program with an argument vector and a socket pair, RPC_START_SERVER@ gives
// its channel, RPC_CHANNEL_CALL@ sends one request and answers the reply
// value, SOCKET_CLOSE_CHANNEL@ ends both. A failure of the channel raises
// the error (number 4135) with its text as the argument's message; a
// gateway that ends within a call or answers no reply frame raises 4136,
// which the mail modules take as fatal to the session.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "host/interpreter.h"
#include "mail_channel.h"

namespace host::mail {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;
using mailwire::Value;

constexpr int32_t kChannelError = 4135;
constexpr int32_t kFatalChannelError = 4136;

Value FromMox(MoxData v, int depth = 0) {
  if (v == 0) return Value();
  if (WqIsArray(v)) {
    Value a = Value::Array();
    if (depth >= mailwire::kMaxDepth) return a;
    for (int32_t k = 0; k < WqArraySize(v); ++k)
      a.items.push_back(FromMox(WqArrayElement(v, k), depth + 1));
    return a;
  }
  if (WqIsInt(v)) return Value::Int(WqIntFromDataPtr(v));
  if (WqIsFloat(v)) {
    const double d = WqFloatFromDataPtr(v);
    if (std::floor(d) == d && std::fabs(d) < 2147483647.0)
      return Value::Int(static_cast<int32_t>(d));
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", d);
    return Value::Text(text);
  }
  return Value::Text(std::string(WqStrPtrFromDataPtr(v), static_cast<size_t>(WqDataLength(v))));
}

MoxData ToMox(const Value& v) {
  switch (v.kind) {
    case Value::Kind::kNull:
      return 0;
    case Value::Kind::kInt:
      return WqMakeIntData(v.number);
    case Value::Kind::kText:
      return Text(v.text);
    case Value::Kind::kArray: {
      MoxData a = WqMakeArray(0);
      for (size_t k = 0; k < v.items.size(); ++k)
        a = WqWriteArray(a, static_cast<int32_t>(k), ToMox(v.items[k]));
      return a;
    }
  }
  return 0;
}

// WQNET_START_SLAVED_PROCESS@(HOST, ARGV): the process handle. HOST must
// name this machine: the channel is a socket pair, never a connection.
MoxData StartSlaved(int32_t n, const MoxData* a) {
  const std::string machine = TextArg(n, a, 0);
  if (!IsThisMachine(machine))
    MoxStrAbort(kChannelError, "The gateway runs on this machine only", machine.c_str());
  std::vector<std::string> argv;
  const MoxData list = Arg(n, a, 1);
  if (WqIsArray(list)) {
    for (int32_t k = 0; k < WqArraySize(list); ++k) argv.push_back(WqStrFromArray(list, k));
  } else if (list != 0) {
    argv.push_back(TextArg(n, a, 1));
  }
  std::string reason;
  const int handle = StartSlavedProcess(argv, &reason);
  if (handle == 0) MoxStrAbort(kChannelError, "The gateway cannot be started", reason.c_str());
  return WqMakeIntData(handle);
}

// RPC_START_SERVER@(PROCESS): the channel of a started process.
MoxData StartServer(int32_t n, const MoxData* a) {
  const int channel = ChannelOf(IntArg(n, a, 0));
  if (channel == 0) MoxStrAbort(kChannelError, "Server went away...", "RPC_START_SERVER@");
  return WqMakeIntData(channel);
}

// RPC_CHANNEL_CALL@(CHANNEL, OP, ARGS...): the reply [status, value].
MoxData ChannelCall(int32_t n, const MoxData* a) {
  Value request = Value::Array();
  for (int32_t k = 1; k < n; ++k) request.items.push_back(FromMox(a[k]));
  Value reply;
  std::string reason;
  bool fatal = false;
  if (!Call(IntArg(n, a, 0), request, &reply, &reason, &fatal))
    MoxStrAbort(fatal ? kFatalChannelError : kChannelError, reason.c_str(), "RPC_CHANNEL_CALL@");
  return ToMox(reply);
}

// SOCKET_CLOSE_CHANNEL@(CHANNEL): 1 when it was open.
MoxData CloseChannelBuiltin(int32_t n, const MoxData* a) {
  return WqMakeIntData(CloseChannel(IntArg(n, a, 0)) ? 1 : 0);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"WQNET_START_SLAVED_PROCESS@", &StartSlaved},
    {"RPC_START_SERVER@", &StartServer},
    {"RPC_CHANNEL_CALL@", &ChannelCall},
    {"SOCKET_CLOSE_CHANNEL@", &CloseChannelBuiltin},
};

}  // namespace

std::span<const host::interp::HostBuiltin> ChannelBuiltins() { return kBuiltins; }

}  // namespace host::mail
