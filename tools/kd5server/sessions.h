// The server's logins around the model's answers. LOGIN (user, password)
// checks the password against the user's salted crypt hash and answers a
// session: a random token that stands for the login from then on; the
// password itself is never kept. A request within a session is
//
//   WITH token operation fields…
//
// and may, beside every operation of Answer, end the session (LOGOUT), check
// it (SESSION), change the user's password (CHGPWD new), create and save
// server cubes (TCREATE, TSAVE, DSAVE, SAVEALL: group ADMN only; saves write
// the cube file to a temporary file renamed over it), and reserve, release or
// lock a cube (TRESERVE, TRELEASE, TLOCK cube) or an element (ERESERVE,
// ERELEASE, ELOCK dimension element). A reservation keeps the writes of every
// other session and of requests without one off the cube or element; a lock
// keeps every write off, the locker's too. Only the holder releases; a
// session's holds end with it. Requests outside a session reach Answer,
// whose writes respect the holds.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cube_model.h"
#include "olap_wire.h"

namespace kd5server {

struct Hold {
  std::string session;  // the holder's token
  bool locked = false;
};

struct ServerState {
  CubeModel model;
  std::string cubeFile;                         // where saves go; empty: saves are refused
  std::map<std::string, std::string> sessions;  // token -> user name
  std::map<std::string, Hold> cubeHolds;        // NameKey(cube)
  std::map<std::pair<std::string, std::string>, Hold>
      elementHolds;  // NameKey(dim), NameKey(element)
};

kd5wire::Reply Serve(ServerState& state, const kd5wire::Request& request);

// A new salted hash of the password (crypt's preferred method), or "" when
// crypt cannot make one.
std::string HashPassword(const std::string& password);

}  // namespace kd5server
