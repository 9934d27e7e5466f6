// What the host's OLAP client keeps between calls, and where a request goes.
//
// Servers are named in the admin file "kd5.adm" of the preference
// "kd5_admin_dir@" (docs/formats/kd5-admin-file.md): a quoted name and a
// loopback port a line. KD_LOGIN@ keeps, per server, the user and the session
// the server answered; the password is sent once and never kept. A cube or
// dimension name with a logged-in server in front ("server:Sales") goes to
// that server within its session; an unqualified name goes to the local data
// directory when a local cube or dimension has it, else to the server at the
// port of the preference "kd5ServerPort", or, when that is not set, to the
// last session made.
//
// Local cubes and dimensions are the "*.tab" and "*.dim" files of the data
// directories ("kd5_data_dir@", parted by ";"), read with the stand-in
// server's cube file reader when first needed and answered in process by the
// same answers; writes stay in memory until a save, which writes a temporary
// file beside the cube's and renames it over.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "../internal/host_builtins.h"
#include "olap_wire.h"

namespace host::olap {

inline constexpr int32_t kOlapFailed = 4193;
inline constexpr char kNoConnection[] =
    "Cannot execute KD5 operations without a server connection.";

// Where a request goes: local, a session, or a bare port.
struct Target {
  enum class Kind { kLocal, kSession, kPort } kind = Kind::kPort;
  std::string server;  // the session's server ("" otherwise)
  std::string session;
  int port = 0;
};

// The target of a request whose name argument is `name`; the name without
// its server goes to `*bare`. Raises the client's error when nothing serves.
Target Route(const std::string& name, std::string* bare);
// The target of a server's session (its name with or without ":"), or the
// client's error.
Target SessionOf(const std::string& server);

// Sends the request to the target and answers the reply, or raises the
// macro error of a failure or refusal (as the client builtins do).
kd5wire::Reply Ask(const Target& target, const kd5wire::Request& request);
// The reply's rows (a text reply of the row form), or the client's error.
std::vector<std::vector<std::string>> RowsOf(const kd5wire::Reply& reply);

// The local model's answer; marks a written cube as modified.
kd5wire::Reply AskLocal(const kd5wire::Request& request);
bool LocalHas(const std::string& name);

// Whether any session is kept.
bool HasSession();

// Ends every session (the gateway's engine stops).
void EndSessions();

// The families that OlapClientBuiltins joins.
std::span<const host::interp::HostBuiltin> OlapSessionBuiltins();
std::span<const host::interp::HostBuiltin> OlapLocalBuiltins();
std::span<const host::interp::HostBuiltin> OlapQueryBuiltins();
std::span<const host::interp::HostBuiltin> OlapCacheBuiltins();
std::span<const host::interp::HostBuiltin> OlapPickerBuiltins();
std::span<const host::interp::HostBuiltin> OlapStopButtonBuiltins();

// A macro error of the client (never returns).
[[noreturn]] void Fail(const std::string& text, const std::string& argument);

}  // namespace host::olap
