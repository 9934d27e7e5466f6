// The OLAP client builtins KD_DBR@ to KD_TABDIM@. Each sends its operation
// with its arguments (texts and numbers; missing ones travel as missing,
// trailing ones are dropped) to where its cube or dimension name routes
// (olap_state.h: a server's session, the local data directory, or the server
// of "kd5ServerPort") and answers the number or text. Every failure is a
// macro error: an unreachable server gives the client's "no connection"
// error with the reason as its argument; a refusal the server answers keeps
// its texts, and an error code the protocol does not have is the client's
// own error naming it.
#include <iterator>
#include <string>
#include <vector>

#include "../internal/host_builtins.h"
#include "olap_state.h"
#include "olap_wire.h"

namespace host::olap {
namespace {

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
  // The writers carry the value first and the cube after it.
  const size_t nameAt = operation[0] == 'D' && operation[1] == 'B' && operation[2] == 'S' ? 1 : 0;
  std::string name, bare;
  if (nameAt < request.fields.size()) {
    const kd5wire::Field& f = request.fields[nameAt];
    if (f.kind == kd5wire::FieldKind::kText) name = f.text;
    if (f.kind == kd5wire::FieldKind::kNumber) name = kd5wire::NumberText(f.number);
  }
  const Target target = Route(name, &bare);
  if (!name.empty() && bare != name) request.fields[nameAt].text = bare;
  const kd5wire::Reply reply = Ask(target, request);
  if (reply.kind == kd5wire::ReplyKind::kNumber) return WqMakeFloatData(reply.number);
  return WqMakeStrData(static_cast<int32_t>(reply.text.size()), reply.text.data());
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

std::span<const host::interp::HostBuiltin> OlapClientBuiltins() {
  static const auto* all = [] {
    auto* built =
        new std::vector<host::interp::HostBuiltin>(std::begin(kBuiltins), std::end(kBuiltins));
    for (auto family : {OlapSessionBuiltins(), OlapLocalBuiltins(), OlapQueryBuiltins(),
                        OlapCacheBuiltins(), OlapPickerBuiltins(), OlapStopButtonBuiltins()})
      built->insert(built->end(), family.begin(), family.end());
    return built;
  }();
  return *all;
}

}  // namespace host::olap
