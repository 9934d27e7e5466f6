// The client's servers and sessions: the admin file, logins, routing of
// names, the lists, password change, server saves, the holds and the gateway's
// real-time engine (its channels, and whether any item is subscribed on one).
#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "../feeds/feed_items.h"
#include "../internal/host_builtins.h"
#include "host/prefs.h"
#include "olap_connection.h"
#include "olap_state.h"
#include "olap_wire.h"

namespace host::olap {
namespace {

constexpr char kPortPreference[] = "kd5ServerPort";
constexpr char kAdminPreference[] = "kd5_admin_dir@";
// The real-time engine of the OLAP gateway: this client's connections.
constexpr char kGateway[] = "kd5gtwy";

struct Session {
  std::string server;
  std::string user;
  std::string token;
  int port = 0;
};

std::mutex gLock;
std::vector<Session> gSessions;  // in the order they were made

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool ParsePort(std::string_view text, int* port) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > 65535)
    return false;
  *port = value;
  return true;
}

// The port of a server of the admin file, and its name as the file writes
// it; false with the reason.
bool AdminPort(const std::string& server, int* port, std::string* reason,
               std::string* canonical = nullptr) {
  const std::string dir = GetProfileByStr(kAdminPreference);
  if (dir.empty()) {
    *reason = "No admin file directory specified for KD5 server -- cannot connect.";
    return false;
  }
  std::ifstream in(dir + "/kd5.adm");
  if (!in) {
    *reason = "The admin file " + dir + "/kd5.adm cannot be read";
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == '#' || line[i] != '"') continue;
    std::string name;
    for (++i; i < line.size(); ++i) {
      if (line[i] != '"') {
        name += line[i];
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        name += '"';
        ++i;
      } else {
        break;
      }
    }
    if (i >= line.size() || Lower(name) != Lower(server)) continue;
    std::string address = line.substr(i + 1);
    const size_t hash = address.find('#');
    if (hash != std::string::npos) address.erase(hash);
    const size_t first = address.find_first_not_of(" \t");
    const size_t last = address.find_last_not_of(" \t");
    address = first == std::string::npos ? "" : address.substr(first, last - first + 1);
    // Only this machine's loopback: an admin file cannot send a login elsewhere.
    std::string portText = address;
    const size_t colon = address.rfind(':');
    if (colon != std::string::npos) {
      const std::string host = address.substr(0, colon);
      if (host != "127.0.0.1" && host != "localhost") {
        *reason = "The admin file names " + address + " for " + server +
                  ": only loopback ports are allowed";
        return false;
      }
      portText = address.substr(colon + 1);
    }
    if (!ParsePort(portText, port)) {
      *reason = "The admin file gives no port for " + server;
      return false;
    }
    if (canonical != nullptr) *canonical = name;
    return true;
  }
  *reason = "Unknown KD5 server " + server;
  return false;
}

// Index of the session of a server, or -1.
int FindSession(const std::string& server) {
  for (size_t i = gSessions.size(); i-- > 0;)
    if (Lower(gSessions[i].server) == Lower(server)) return static_cast<int>(i);
  return -1;
}

int PreferencePort() {
  int port = 0;
  return ParsePort(GetProfileByStr(kPortPreference), &port) ? port : 0;
}

kd5wire::Reply Exchange(int port, const kd5wire::Request& request) {
  std::string line, reason;
  if (!host::olap::Exchange(port, kd5wire::EncodeRequest(request), &line, &reason))
    Fail(kNoConnection, reason);
  kd5wire::Reply reply;
  if (!kd5wire::DecodeReply(line, &reply, &reason))
    Fail("The KD5 server's answer cannot be read", reason);
  return reply;
}

kd5wire::Field TextField(std::string text) {
  kd5wire::Field f;
  f.kind = kd5wire::FieldKind::kText;
  f.text = std::move(text);
  return f;
}

std::string TextArg(const char* builtin, int32_t count, const MoxData* args, int32_t i,
                    bool required = true) {
  if (i < count && args[i] != 0) {
    if (WqIsString(args[i]))
      return std::string(WqStrPtrFromDataPtr(args[i]), static_cast<size_t>(WqDataLength(args[i])));
    if (WqIsNumber(args[i])) return kd5wire::NumberText(WqFloatFromDataPtr(args[i]));
  }
  if (required)
    Fail("A name is needed", std::string(builtin) + " argument " + std::to_string(i + 1));
  return "";
}

MoxData Names(const std::vector<std::string>& names) {
  MoxData a = WqMakeArray(0);
  for (size_t i = 0; i < names.size(); ++i)
    a = WqAddStrToArray(a, static_cast<int32_t>(i), names[i].c_str());
  return a;
}

std::vector<std::string> Column(const std::vector<std::vector<std::string>>& rows,
                                const std::string& prefix = "") {
  std::vector<std::string> names;
  for (const auto& row : rows)
    if (!row.empty()) names.push_back(prefix + row[0]);
  return names;
}

kd5wire::Request Op(const char* operation, std::vector<std::string> texts) {
  kd5wire::Request r;
  r.operation = operation;
  for (std::string& t : texts) r.fields.push_back(TextField(std::move(t)));
  return r;
}

// KD_LOGIN@(SERVER, USER, PASSWORD): a session at the server of the admin
// file. An empty password takes up the session kept for that server and user
// again when the server still knows it (a restart of the gateway). Answers 1.
MoxData Login(int32_t count, const MoxData* args) {
  const std::string named = TextArg("KD_LOGIN@", count, args, 0);
  const std::string user = TextArg("KD_LOGIN@", count, args, 1);
  // The password lives only in this call's request; nothing keeps or shows it.
  std::string password = TextArg("KD_LOGIN@", count, args, 2, false);
  int port = 0;
  std::string reason, server;
  if (!AdminPort(named, &port, &reason, &server)) Fail(reason, named);
  std::unique_lock<std::mutex> lock(gLock);
  const int kept = FindSession(server);
  if (password.empty() && kept >= 0 && gSessions[kept].user == user) {
    Session s = gSessions[kept];
    lock.unlock();
    kd5wire::Request check = Op("WITH", {s.token, "SESSION"});
    const kd5wire::Reply reply = Exchange(port, check);
    if (reply.kind != kd5wire::ReplyKind::kError) {
      std::lock_guard<std::mutex> again(gLock);
      const int i = FindSession(server);
      if (i >= 0) gSessions[i].port = port;
      return WqMakeIntData(1);
    }
    lock.lock();
  }
  lock.unlock();
  kd5wire::Request request = Op("LOGIN", {user, std::move(password)});
  const kd5wire::Reply reply = Exchange(port, request);
  for (auto& f : request.fields) std::fill(f.text.begin(), f.text.end(), '\0');
  if (reply.kind == kd5wire::ReplyKind::kError) Fail(reply.text, reply.argument);
  if (reply.kind != kd5wire::ReplyKind::kText || reply.text.empty())
    Fail("The KD5 server's answer cannot be read", "no session");
  std::lock_guard<std::mutex> again(gLock);
  const int old = FindSession(server);
  if (old >= 0) gSessions.erase(gSessions.begin() + old);
  gSessions.push_back(Session{server, user, reply.text, port});
  return WqMakeIntData(1);
}

MoxData HasConnection(int32_t, const MoxData*) { return WqMakeIntData(HasSession() ? 1 : 0); }

// KD_CHGPWD@(SERVER, NEW_PASSWORD): the user of that session gets the new password.
MoxData ChangePassword(int32_t count, const MoxData* args) {
  const std::string server = TextArg("KD_CHGPWD@", count, args, 0);
  std::string password = TextArg("KD_CHGPWD@", count, args, 1, false);
  const Target t = SessionOf(server);
  kd5wire::Request request = Op("CHGPWD", {std::move(password)});
  Ask(t, request);
  for (auto& f : request.fields) std::fill(f.text.begin(), f.text.end(), '\0');
  return WqMakeIntData(1);
}

// The server part of a "server:" name, or "" for a local list.
std::string ServerPart(int32_t count, const MoxData* args) {
  std::string server = TextArg("", count, args, 0, false);
  if (!server.empty() && server.back() == ':') server.pop_back();
  return server;
}

// KD_TABLIST@([SERVER]): the local cubes, or the server's as "server:cube".
MoxData TableList(int32_t count, const MoxData* args) {
  const std::string server = ServerPart(count, args);
  if (server.empty()) return Names(Column(RowsOf(AskLocal(Op("TABLIST", {})))));
  return Names(Column(RowsOf(Ask(SessionOf(server), Op("TABLIST", {}))), server + ":"));
}

// KD_DIMLIST@([SERVER: or CUBE]): the local dimensions, a server's ("server:"
// given) as "server:dimension", or a cube's dimensions in its order.
MoxData DimensionList(int32_t count, const MoxData* args) {
  const std::string name = TextArg("", count, args, 0, false);
  if (name.empty()) return Names(Column(RowsOf(AskLocal(Op("DIMLIST", {})))));
  if (name.back() == ':') {
    const std::string server = name.substr(0, name.size() - 1);
    return Names(Column(RowsOf(Ask(SessionOf(server), Op("DIMLIST", {}))), server + ":"));
  }
  std::string bare;
  const Target t = Route(name, &bare);
  return Names(Column(RowsOf(Ask(t, Op("DIMLIST", {bare})))));
}

// KD_DIMLIST_WITH_SERVER$(CUBE): the cube's dimensions with its server in front.
MoxData DimensionListWithServer(int32_t count, const MoxData* args) {
  std::string bare;
  const Target t = Route(TextArg("KD_DIMLIST_WITH_SERVER$", count, args, 0), &bare);
  const std::string prefix = t.server.empty() ? "" : t.server + ":";
  return Names(Column(RowsOf(Ask(t, Op("DIMLIST", {bare}))), prefix));
}

// KD_TABDIM_WITH_SERVER$(CUBE, INDEX).
MoxData TabDimWithServer(int32_t count, const MoxData* args) {
  std::string bare;
  const Target t = Route(TextArg("KD_TABDIM_WITH_SERVER$", count, args, 0), &bare);
  kd5wire::Request r = Op("TABDIM", {bare});
  r.fields.push_back(TextField(TextArg("KD_TABDIM_WITH_SERVER$", count, args, 1)));
  const kd5wire::Reply reply = Ask(t, r);
  const std::string text = (t.server.empty() ? "" : t.server + ":") + reply.text;
  return WqMakeStrData(static_cast<int32_t>(text.size()), text.data());
}

// KD_ELEMLIST$(DIMENSION): the elements in order.
MoxData ElementList(int32_t count, const MoxData* args) {
  std::string bare;
  const Target t = Route(TextArg("KD_ELEMLIST$", count, args, 0), &bare);
  return Names(Column(RowsOf(Ask(t, Op("ELEMLIST", {bare})))));
}

// The holds: (CUBE) or (DIMENSION, ELEMENT) of a server cube, within its session.
MoxData Hold(const char* operation, const char* builtin, int arguments, int32_t count,
             const MoxData* args) {
  std::string bare;
  const Target t = Route(TextArg(builtin, count, args, 0), &bare);
  if (t.kind != Target::Kind::kSession)
    Fail("Only server cubes are reserved, released or locked", bare);
  std::vector<std::string> texts{bare};
  if (arguments == 2) texts.push_back(TextArg(builtin, count, args, 1));
  Ask(t, Op(operation, texts));
  return WqMakeIntData(1);
}

#define KD_HOLD(name, arguments)                                 \
  MoxData KD_##name(int32_t count, const MoxData* args) {        \
    return Hold(#name, "KD_" #name "@", arguments, count, args); \
  }
KD_HOLD(TRESERVE, 1)
KD_HOLD(TRELEASE, 1)
KD_HOLD(TLOCK, 1)
KD_HOLD(ERESERVE, 2)
KD_HOLD(ERELEASE, 2)
KD_HOLD(ELOCK, 2)
#undef KD_HOLD

MoxData UsingServer7(int32_t, const MoxData*) { return WqMakeIntData(HasSession() ? 1 : 0); }

// RT_STOP_ENGINE@(ENGINE): the OLAP gateway "kd5gtwy" is this client's
// connections; stopping it ends every session.
MoxData StopEngine(int32_t count, const MoxData* args) {
  const std::string engine = TextArg("RT_STOP_ENGINE@", count, args, 0);
  if (Lower(engine) != kGateway) Fail("Unknown real-time engine", engine);
  EndSessions();
  return WqMakeIntData(1);
}

// The gateway's real-time channel of a server is the feed topic
// "kd5gtwy/<server>" (the server's name as its session keeps it): the
// real-time formulas of its cubes subscribe to it through the host's feed
// connector.
std::string Engine(const char* builtin, int32_t count, const MoxData* args) {
  const std::string engine =
      count > 0 && args[0] != 0 ? TextArg(builtin, count, args, 0) : std::string(kGateway);
  if (Lower(engine) != kGateway) Fail("Unknown real-time engine", engine);
  return kGateway;
}

// RT_GET_SERVER_CHANNEL$(ENGINE, SERVER): the channel of a server the client
// is logged into; the client's error for any other.
MoxData ServerChannel(int32_t count, const MoxData* args) {
  const std::string engine = Engine("RT_GET_SERVER_CHANNEL$", count, args);
  const Target t = SessionOf(TextArg("RT_GET_SERVER_CHANNEL$", count, args, 1));
  const std::string channel = engine + "/" + t.server;
  return WqMakeStrData(-1, channel.c_str());
}

// RT_ANY_SPLIT([ENGINE]): 1 while any real-time item on one of the engine's
// channels is subscribed through the feed connector, else 0.
MoxData AnySplit(int32_t count, const MoxData* args) {
  const std::string engine = Engine("RT_ANY_SPLIT", count, args);
  return WqMakeIntData(host::feeds::AnyItemOnTopic(engine + "/") ? 1 : 0);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"KD_LOGIN@", &Login},
    {"KD_HAS_SERVER_CONNECTION$", &HasConnection},
    {"KD_CHGPWD@", &ChangePassword},
    {"KD_TABLIST@", &TableList},
    {"KD_DIMLIST@", &DimensionList},
    {"KD_DIMLIST_WITH_SERVER$", &DimensionListWithServer},
    {"KD_TABDIM_WITH_SERVER$", &TabDimWithServer},
    {"KD_ELEMLIST$", &ElementList},
    {"KD_TRESERVE@", &KD_TRESERVE},
    {"KD_TRELEASE@", &KD_TRELEASE},
    {"KD_TLOCK@", &KD_TLOCK},
    {"KD_ERESERVE@", &KD_ERESERVE},
    {"KD_ERELEASE@", &KD_ERELEASE},
    {"KD_ELOCK@", &KD_ELOCK},
    {"KD5_USING_SERVER7", &UsingServer7},
    {"RT_STOP_ENGINE@", &StopEngine},
    {"RT_GET_SERVER_CHANNEL$", &ServerChannel},
    {"RT_ANY_SPLIT", &AnySplit},
};

}  // namespace

void Fail(const std::string& text, const std::string& argument) {
  MoxStrAbort(kOlapFailed, text.c_str(), argument.c_str());
}

bool HasSession() {
  std::lock_guard<std::mutex> lock(gLock);
  return !gSessions.empty();
}

Target SessionOf(const std::string& name) {
  std::string server = name;
  if (!server.empty() && server.back() == ':') server.pop_back();
  std::lock_guard<std::mutex> lock(gLock);
  const int i = FindSession(server);
  if (i < 0) Fail(kNoConnection, "not logged into " + server);
  return Target{Target::Kind::kSession, gSessions[i].server, gSessions[i].token, gSessions[i].port};
}

Target Route(const std::string& name, std::string* bare) {
  const size_t colon = name.find(':');
  if (colon != std::string::npos) {
    const std::string server = name.substr(0, colon);
    std::unique_lock<std::mutex> lock(gLock);
    const int i = FindSession(server);
    if (i >= 0) {
      *bare = name.substr(colon + 1);
      return Target{Target::Kind::kSession, gSessions[i].server, gSessions[i].token,
                    gSessions[i].port};
    }
    lock.unlock();
    // A server of the admin file without a session: the name is meant for it.
    int port = 0;
    std::string reason;
    if (AdminPort(server, &port, &reason)) Fail(kNoConnection, "not logged into " + server);
  }
  *bare = name;
  if (LocalHas(name)) return Target{Target::Kind::kLocal, "", "", 0};
  if (const int port = PreferencePort()) return Target{Target::Kind::kPort, "", "", port};
  std::lock_guard<std::mutex> lock(gLock);
  if (gSessions.empty()) Fail(kNoConnection, "no server port is set (kd5ServerPort)");
  const Session& s = gSessions.back();
  return Target{Target::Kind::kSession, s.server, s.token, s.port};
}

kd5wire::Reply Ask(const Target& target, const kd5wire::Request& request) {
  kd5wire::Reply reply;
  if (target.kind == Target::Kind::kLocal) {
    reply = AskLocal(request);
  } else if (target.kind == Target::Kind::kPort) {
    reply = Exchange(target.port, request);
  } else {
    kd5wire::Request within;
    within.operation = "WITH";
    within.fields.push_back(TextField(target.session));
    within.fields.push_back(TextField(request.operation));
    within.fields.insert(within.fields.end(), request.fields.begin(), request.fields.end());
    reply = Exchange(target.port, within);
    if (reply.kind == kd5wire::ReplyKind::kError && reply.code == kOlapFailed &&
        reply.text == "Not logged in") {
      std::lock_guard<std::mutex> lock(gLock);
      const int i = FindSession(target.server);
      if (i >= 0 && gSessions[i].token == target.session) gSessions.erase(gSessions.begin() + i);
    }
  }
  if (reply.kind != kd5wire::ReplyKind::kError) return reply;
  // The protocol's refusals carry the client's own code; any other code from the server is not
  // passed on as the macro's status, but named as the server's.
  if (reply.code == kOlapFailed) Fail(reply.text, reply.argument);
  Fail("The KD5 server answered an error this client does not know",
       "error " + std::to_string(reply.code) + ": " + reply.text +
           (reply.argument.empty() ? "" : " (" + reply.argument + ")"));
}

std::vector<std::vector<std::string>> RowsOf(const kd5wire::Reply& reply) {
  std::vector<std::vector<std::string>> rows;
  std::string reason;
  if (reply.kind != kd5wire::ReplyKind::kText || !kd5wire::DecodeRows(reply.text, &rows, &reason))
    Fail("The KD5 server's answer cannot be read", reason.empty() ? "not a list" : reason);
  return rows;
}

// Ends every session: the gateway's engine stops (RT_STOP_ENGINE@).
void EndSessions() {
  std::vector<Session> ending;
  {
    std::lock_guard<std::mutex> lock(gLock);
    ending.swap(gSessions);
  }
  for (const Session& s : ending) {
    std::string line, reason;
    (void)host::olap::Exchange(s.port, kd5wire::EncodeRequest(Op("WITH", {s.token, "LOGOUT"})),
                               &line, &reason);
  }
}

std::span<const host::interp::HostBuiltin> OlapSessionBuiltins() { return kBuiltins; }

}  // namespace host::olap
