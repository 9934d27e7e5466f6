// The OLAP client builtins KD_DBR@ to KD_TABDIM@. Each sends its operation
// with its arguments (texts and numbers; missing ones travel as missing,
// trailing ones are dropped) to the server named by the preference
// "kd5ServerPort" and answers the server's number or text. Every failure is
// a macro error: an unreachable server gives the client's "no connection"
// error with the reason as its argument; a refusal the server answers keeps
// its texts, and an error code the protocol does not have is the client's
// own error naming it.
#include <charconv>
#include <string>
#include <vector>

#include "../interpreter/host_builtins.h"
#include "host/prefs.h"
#include "olap_connection.h"
#include "olap_wire.h"

namespace host::olap {
namespace {

constexpr int32_t kOlapFailed = 4193;
constexpr char kNoConnection[] = "Cannot execute KD5 operations without a server connection.";
constexpr char kPortPreference[] = "kd5ServerPort";

int ServerPort() {
  const std::string text = GetProfileByStr(kPortPreference);
  int port = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || port < 1 ||
      port > 65535)
    return 0;
  return port;
}

kd5wire::Field FieldOf(const char* builtin, int32_t index, MoxData value) {
  kd5wire::Field f;
  if (value == 0) return f;
  if (WqIsNumber(value)) {
    f.kind = kd5wire::FieldKind::kNumber;
    f.number = WqFloatFromDataPtr(value);
    return f;
  }
  if (WqIsString(value)) {
    f.kind = kd5wire::FieldKind::kText;
    f.text.assign(WqStrPtrFromDataPtr(value), static_cast<size_t>(WqDataLength(value)));
    return f;
  }
  const std::string position = std::string(builtin) + " argument " + std::to_string(index + 1);
  MoxStrAbort(kOlapFailed, "An OLAP argument must be a text or a number", position.c_str());
}

MoxData Run(const char* operation, const char* builtin, int32_t limit, int32_t count,
            const MoxData* args) {
  if (count > limit) MoxStrAbort(kOlapFailed, "Too many arguments", builtin);
  kd5wire::Request request;
  request.operation = operation;
  for (int32_t i = 0; i < count; ++i) request.fields.push_back(FieldOf(builtin, i, args[i]));
  while (!request.fields.empty() && request.fields.back().kind == kd5wire::FieldKind::kMissing)
    request.fields.pop_back();
  const int port = ServerPort();
  if (port == 0) MoxStrAbort(kOlapFailed, kNoConnection, "no server port is set (kd5ServerPort)");
  std::string line, reason;
  if (!Exchange(port, kd5wire::EncodeRequest(request), &line, &reason))
    MoxStrAbort(kOlapFailed, kNoConnection, reason.c_str());
  kd5wire::Reply reply;
  if (!kd5wire::DecodeReply(line, &reply, &reason))
    MoxStrAbort(kOlapFailed, "The KD5 server's answer cannot be read", reason.c_str());
  switch (reply.kind) {
    case kd5wire::ReplyKind::kNumber:
      return WqMakeFloatData(reply.number);
    case kd5wire::ReplyKind::kText:
      return WqMakeStrData(static_cast<int32_t>(reply.text.size()), reply.text.data());
    case kd5wire::ReplyKind::kError:
      break;
  }
  // The protocol's refusals carry the client's own code; any other code from the server is not
  // passed on as the macro's status, but named as the server's.
  if (reply.code == kOlapFailed)
    MoxStrAbort(kOlapFailed, reply.text.c_str(), reply.argument.c_str());
  const std::string what = "error " + std::to_string(reply.code) + ": " + reply.text +
                           (reply.argument.empty() ? "" : " (" + reply.argument + ")");
  MoxStrAbort(kOlapFailed, "The KD5 server answered an error this client does not know",
              what.c_str());
}

#define KD_CLIENT_FUNCTION(operation, arguments)                          \
  MoxData KD_##operation(int32_t count, const MoxData* args) {            \
    return Run(#operation, "KD_" #operation "@", arguments, count, args); \
  }
#include "olap_functions.def"
#undef KD_CLIENT_FUNCTION

constexpr host::interp::HostBuiltin kBuiltins[] = {
#define KD_CLIENT_FUNCTION(operation, arguments) {"KD_" #operation "@", &KD_##operation},
#include "olap_functions.def"
#undef KD_CLIENT_FUNCTION
};

}  // namespace

std::span<const host::interp::HostBuiltin> OlapClientBuiltins() { return kBuiltins; }

}  // namespace host::olap
