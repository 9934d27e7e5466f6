// The macro command codes and the dispatcher's table, both generated from
// command_codes.def. An entry holds the command's adapter (null while the
// command is not built), whether its value is the result, the Java client's
// follow-up and whether the code is safe while the sheet calculates.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

inline constexpr int32_t kFirstCommandCode = 1000;
inline constexpr int32_t kLastCommandCode = 1318;

enum class SSMoxCommandCodes : int32_t {
#define GW_COMMAND(code, name, result, then, text, safe, built) k##name##_##code = code,
#include "commands/command_codes.def"
#undef GW_COMMAND
};

// The five call arguments, null when absent.
struct SSMoxArgs {
  MoxData a[5];
  MoxData operator[](int n) const { return a[n - 1]; }  // n counts from 1
};

using SSMoxHandler = MoxData (*)(SSContext* ctx, int32_t code, const SSMoxArgs& args);

enum class SSMoxResult : uint8_t { kNone, kValue };
enum class SSMoxThen : uint8_t {
  kNone,
  kSmallHammer,
  kBigHammer,
  kReportObjects,
  kSetCurview,
  kSelectionNotify
};

struct SSMoxCommand {
  int32_t code;
  const char* name;
  SSMoxHandler handler;  // null: not built yet
  SSMoxResult result;
  SSMoxThen then;
  const char* thenText;  // the big reload's status text
  bool calcSafe;
};

// The entry of a code, null for an unassigned code or one outside the range.
const SSMoxCommand* ssMoxCommand(int32_t code);

// 1 when the code is in the calculation-safe set, else 0.
int ssMacroIsSafe(int32_t code);
// 1 for the codes that may run from outside any task (1165, 1181, 1211).
int ssIsSafeMenubarMacro(int32_t code);

// The adapters of the built commands: each takes the call arguments as the
// command table lists them and calls its command.
namespace cmdentry {
#define GW_DECL_BUILT(name) MoxData name(SSContext* ctx, int32_t code, const SSMoxArgs& args);
#define GW_DECL_LATER(name)
#define GW_COMMAND(code, name, result, then, text, safe, built) GW_DECL_##built(name)
#include "commands/command_codes.def"
#undef GW_COMMAND
#undef GW_DECL_BUILT
#undef GW_DECL_LATER
}  // namespace cmdentry

}  // namespace gridwork
