// Logins, sessions, holds and saves of the server. Passwords go only through
// crypt; a wrong user and a wrong password get the same refusal.
#include "sessions.h"

#include <crypt.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "answers.h"
#include "cube_file.h"
#include "runtime/file_replace.h"

namespace kd5server {
namespace {

using kd5wire::FieldKind;
using kd5wire::Reply;
using kd5wire::ReplyKind;
using kd5wire::Request;

// Refusals in this part are returned as replies, unlike the exceptions used behind Answer; a
// caller has to return the result itself.
Reply Refused(std::string text, std::string argument) {
  return Reply{ReplyKind::kError, 0, std::move(text), kRefused, std::move(argument)};
}
Reply Number(double value) { return Reply{ReplyKind::kNumber, value, {}, 0, {}}; }
// Shares its name with the three-argument Text below: this one makes a reply, the other reads a
// field of a request.
Reply Text(std::string text) { return Reply{ReplyKind::kText, 0, std::move(text), 0, {}}; }

// Operations that need a session: outside one they are refused.
const std::set<std::string>& SessionOperations() {
  // Consulted only for requests without a session, so that these names answer "Not logged in" and
  // not the unknown operation of Answer. WithSession has its own comparisons, so a new session
  // operation belongs in both places.
  static const auto* ops = new std::set<std::string>{
      "LOGOUT", "SESSION",  "CHGPWD",   "TCREATE", "TSAVE",    "DSAVE",    "SAVEALL",
      "RSAVE1", "TRESERVE", "TRELEASE", "TLOCK",   "ERESERVE", "ERELEASE", "ELOCK"};
  return *ops;
}

// On false `*out` is left as it was. An empty text field counts as present, so callers that need
// content test for that separately.
bool Text(const Request& r, size_t i, std::string* out) {
  if (i >= r.fields.size() || r.fields[i].kind == FieldKind::kMissing) return false;
  *out = r.fields[i].kind == FieldKind::kText ? r.fields[i].text
                                              : kd5wire::NumberText(r.fields[i].number);
  return true;
}

std::string NewToken() {
  unsigned char bytes[16];
  for (size_t got = 0; got < sizeof bytes;) {
    // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
    // goes on until all 16 are filled. Any other failure gives an empty token, which LOGIN
    // refuses.
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    got += static_cast<size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    // High half first: the byte 0xaf becomes "af", and the 16 bytes make a token of 32 characters.
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

// The stored hash also carries the method and salt, so passing it as the setting repeats the
// original computation, and an equal password yields the same string.
bool PasswordMatches(const std::string& password, const std::string& hash) {
  crypt_data data{};
  const char* out = crypt_r(password.c_str(), hash.c_str(), &data);
  // crypt_r reports failure by null or by a string starting with '*', depending on the library;
  // neither may count as a hash.
  if (out == nullptr || out[0] == '*') return false;
  const size_t n = std::strlen(out);
  if (n != hash.size()) return false;
  unsigned char differ = 0;
  // Gathers the differences over the full length without stopping at the first one, so the time
  // taken does not tell how many leading characters agree.
  for (size_t i = 0; i < n; ++i) differ |= static_cast<unsigned char>(out[i] ^ hash[i]);
  return differ == 0;
}

// The whole model in place of the cube file once it is all written, mode
// 0600 (it holds the password hashes).
bool Save(const ServerState& state, std::string* reason) {
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  const int err = wqrt::ReplaceFile(state.cubeFile.c_str(), WriteCubeFile(state.model), options);
  if (err != 0) *reason = state.cubeFile + ": " + std::strerror(err);
  return err == 0;
}

// Whether the write of `request` (DBS or DBSS outside or within `session`)
// meets a hold of another session or a lock.
Reply CheckWrite(const ServerState& state, const Request& request, const std::string& session,
                 bool* allowed) {
  *allowed = true;
  // Field 0 of a write is the value, field 1 the cube, and the elements follow from field 2. When
  // the cube is missing or unknown the write counts as allowed here, because Answer then refuses
  // it with its own text.
  std::string cubeName;
  if (!Text(request, 1, &cubeName)) return {};
  const Cube* cube = const_cast<CubeModel&>(state.model).FindCube(cubeName);
  if (cube == nullptr) return {};
  // A reservation lets its own session through; a lock lets nobody through. Requests outside a
  // session pass "", which equals no token, so every hold blocks them.
  auto blocks = [&](const Hold& h) { return h.locked || h.session != session; };
  auto held = state.cubeHolds.find(NameKey(cube->name));
  if (held != state.cubeHolds.end() && blocks(held->second)) {
    *allowed = false;
    return Refused(
        held->second.locked ? "The cube is locked" : "The cube is reserved by another user",
        cube->name);
  }
  // One held element is enough to block the cell, whichever of the cube's dimensions it belongs
  // to.
  for (size_t i = 0; i < cube->dimensions.size(); ++i) {
    std::string element;
    // Too few elements: the loop stops and Answer refuses the incomplete cell.
    if (!Text(request, 2 + i, &element)) break;
    const Dimension& d = state.model.dimensions[cube->dimensions[i]];
    auto h = state.elementHolds.find({NameKey(d.name), NameKey(element)});
    if (h != state.elementHolds.end() && blocks(h->second)) {
      *allowed = false;
      return Refused(
          h->second.locked ? "The element is locked" : "The element is reserved by another user",
          d.name + ":" + element);
    }
  }
  return {};
}

// Serves all six hold operations. The first letter of `op` chooses cube (T) or element (E), and
// the rest is the verb: "TLOCK" gives "LOCK".
Reply Holds(ServerState& state, const std::string& op, const Request& inner,
            const std::string& session) {
  const bool isCube = op[0] == 'T';
  std::string first, second;
  if (!Text(inner, 0, &first) || (!isCube && !Text(inner, 1, &second)))
    return Refused("Missing argument", std::to_string(isCube ? 1 : 2));
  // Points into one of the two hold maps, or stays null when nothing is held. Only the iterator of
  // the chosen kind is ever set, so the erase below must branch on `isCube` again.
  Hold* existing = nullptr;
  std::map<std::string, Hold>::iterator cubeIt;
  std::map<std::pair<std::string, std::string>, Hold>::iterator elementIt;
  std::string what;
  if (isCube) {
    const Cube* cube = state.model.FindCube(first);
    if (cube == nullptr) return Refused("Unknown cube", first);
    what = cube->name;
    cubeIt = state.cubeHolds.find(NameKey(cube->name));
    if (cubeIt != state.cubeHolds.end()) existing = &cubeIt->second;
  } else {
    const Dimension* d = state.model.FindDimension(first);
    if (d == nullptr) return Refused("Unknown dimension", first);
    auto e = d->Find(second);
    if (!e) return Refused("Unknown element", d->name + ":" + second);
    what = d->name + ":" + d->elements[*e].name;
    elementIt = state.elementHolds.find({NameKey(d->name), NameKey(d->elements[*e].name)});
    if (elementIt != state.elementHolds.end()) existing = &elementIt->second;
  }
  const std::string verb = op.substr(1);
  if (verb == "RELEASE") {
    // Releasing what is not held is refused and not ignored, so a client learns that its hold is
    // gone.
    if (existing == nullptr) return Refused("Nothing is held", what);
    if (existing->session != session) return Refused("Held by another user", what);
    if (isCube)
      state.cubeHolds.erase(cubeIt);
    else
      state.elementHolds.erase(elementIt);
    return Number(1);
  }
  // A session may replace its own hold: TRESERVE followed by TLOCK turns the reservation into a
  // lock, and the reverse order turns it back.
  if (existing != nullptr && existing->session != session)
    return Refused("Held by another user", what);
  const Hold hold{session, verb == "LOCK"};
  if (isCube)
    state.cubeHolds[NameKey(what)] = hold;
  else
    state.elementHolds[{NameKey(first), NameKey(second)}] = hold;
  return Number(1);
}

// The token must already be in `sessions`, since `at` throws otherwise; Serve checks this before
// calling.
Reply WithSession(ServerState& state, const std::string& session, const Request& inner) {
  const std::string& op = inner.operation;
  // A copy, because LOGOUT erases the map entry it comes from.
  const std::string user = state.sessions.at(session);
  if (op == "SESSION") return Number(1);
  if (op == "LOGOUT") {
    state.sessions.erase(session);
    // Holds are found by token, not by user name, so another session of the same user keeps its
    // own.
    std::erase_if(state.cubeHolds, [&](const auto& h) { return h.second.session == session; });
    std::erase_if(state.elementHolds, [&](const auto& h) { return h.second.session == session; });
    return Number(1);
  }
  if (op == "CHGPWD") {
    std::string password;
    if (!Text(inner, 0, &password) || password.empty())
      return Refused("A password cannot be empty", user);
    User* u = state.model.FindUser(user);
    if (u == nullptr) return Refused("Unknown user", user);
    // Hashed before the user is touched, so a failure here needs no undoing.
    const std::string hash = HashPassword(password);
    if (hash.empty()) return Refused("The password cannot be changed", user);
    const std::string old = u->hash;
    u->hash = hash;
    std::string reason;
    if (!state.cubeFile.empty() && !Save(state, &reason)) {
      // Puts the old hash back, so that the password in memory stays the one in the file. Without
      // a cube file the change is kept in memory only.
      u->hash = old;
      return Refused("The password cannot be saved", reason);
    }
    return Number(1);
  }
  if (op == "TRESERVE" || op == "TRELEASE" || op == "TLOCK" || op == "ERESERVE" ||
      op == "ERELEASE" || op == "ELOCK")
    return Holds(state, op, inner, session);
  if (op == "TCREATE" || op == "TSAVE" || op == "DSAVE" || op == "SAVEALL") {
    // The user is looked up on every request, so the group is judged by the present model and not
    // by its state at login.
    const User* u = state.model.FindUser(user);
    if (u == nullptr || !u->InGroup("ADMN"))
      return Refused("You must be a member of the ADMN group", user);
    if (op == "TCREATE") return Answer(state.model, inner);
    std::string reason;
    if (state.cubeFile.empty()) return Refused("This server has no cube file to save to", op);
    // TSAVE, DSAVE and SAVEALL all write the whole model; the arguments of the request are not
    // read.
    if (!Save(state, &reason)) return Refused("The cubes cannot be saved", reason);
    return Number(1);
  }
  if (op == "RSAVE1") return Refused("This server keeps no rules", op);
  if (op == "DBS" || op == "DBSS") {
    // `allowed` carries the verdict, because the reply is a default one when nothing blocks the
    // write.
    bool allowed = true;
    Reply refusal = CheckWrite(state, inner, session, &allowed);
    if (!allowed) return refusal;
  }
  return Answer(state.model, inner);
}

}  // namespace

std::string HashPassword(const std::string& password) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  // With a null prefix and no random bytes given, the library picks its default method and draws
  // the salt from the system itself, so hashing the same password twice gives different strings.
  if (crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt) == nullptr) return "";
  crypt_data data{};
  const char* out = crypt_r(password.c_str(), salt, &data);
  if (out == nullptr || out[0] == '*') return "";
  return out;
}

// Takes no lock of its own although it changes sessions, holds and the model. Calls on one state
// must come one at a time, which the server's main ensures with gModelLock.
Reply Serve(ServerState& state, const Request& request) {
  const std::string& op = request.operation;
  if (op == "LOGIN") {
    std::string user, password;
    if (!Text(request, 0, &user) || !Text(request, 1, &password))
      return Refused("A login needs a user name and a password", "");
    const User* u = state.model.FindUser(user);
    // A wrong user is checked against a hash all the same, so that it takes as long.
    const bool matches = PasswordMatches(password, u != nullptr ? u->hash : "$6$nosuchuser$");
    if (u == nullptr || !matches) return Refused("Invalid user name or password", user);
    const std::string token = NewToken();
    if (token.empty()) return Refused("No session can be made", user);
    // The session belongs to the state and not to the connection: it lasts until LOGOUT, and each
    // login adds another one, even for the same user.
    state.sessions[token] = user;
    return Text(token);
  }
  if (op == "WITH") {
    std::string session, inner;
    if (!Text(request, 0, &session) || !Text(request, 1, &inner) || inner.empty())
      return Refused("A request within a session names the session and the operation", "");
    if (state.sessions.find(session) == state.sessions.end())
      return Refused("Not logged in", "the session has ended");
    if (inner == "LOGIN" || inner == "WITH") return Refused("Unknown operation", inner);
    // Both Text calls succeeded, so there are at least two fields to skip. WITH t DBS 5 Sales Jan
    // becomes DBS with the fields 5, Sales, Jan, the same positions as in a request without a
    // session.
    Request rest{inner,
                 std::vector<kd5wire::Field>(request.fields.begin() + 2, request.fields.end())};
    return WithSession(state, session, rest);
  }
  if (SessionOperations().count(op) != 0) return Refused("Not logged in", op);
  if (op == "DBS" || op == "DBSS") {
    bool allowed = true;
    Reply refusal = CheckWrite(state, request, "", &allowed);
    if (!allowed) return refusal;
  }
  return Answer(state.model, request);
}

}  // namespace kd5server
