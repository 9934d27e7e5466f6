// The gateway's answers: one request value in, one reply value out
// (docs/formats/mail-gateway.md). A session begins with a login that names
// the server (a store folder under the stores root) and the user, and ends
// with a logout or the channel's end; every later request carries the
// session key the login answered. Passwords are checked against the store's
// salted hashes and kept nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "mail_store.h"
#include "mail_wire.h"

namespace omgateway {

enum class Op : int32_t {
  kLogin = 1,
  kLogout = 2,
  kContainers = 3,
  kMessageList = 4,
  kReadMessage = 5,
  kSend = 6,
  kDelete = 7,
  kMove = 8,
  kCopy = 9,
  kEmptyTrash = 10,
  kNewCount = 11,
  kCheckName = 12,
  kSearchDirectory = 13,
  kCreateFolder = 14,
  kDeleteFolder = 15,
  kRenameFolder = 16,
  kGetAttachments = 17,
  kChangePassword = 18,
  kSearchMessages = 19,
  kGetConfig = 20,
  kPutConfig = 21,
  kDeleteConfig = 22,
  kListDlists = 23,
  kReadDlist = 24,
  kWriteDlist = 25,
  kDeleteDlist = 26,
  kCreateBoard = 27,
  kHold = 28,
};

// The reply statuses; 0 is success.
enum class Status : int32_t {
  kOk = 0,
  kBadRequest = 1,
  kNoSession = 2,
  kUnknownUser = 3,
  kWrongPassword = 4,
  kPasswordRequired = 5,
  kPasswordTooLong = 6,
  kNoServer = 7,
  kNoRecipients = 10,
  kRecipientNotFound = 11,
  kNoContainer = 12,
  kNoMessage = 13,
  kExists = 14,
  kStoreFailed = 15,
  kNotRoutable = 16,
  kBadAttribute = 17,
};

// Name check answers, in the order of the client's texts.
enum class NameCheck : int32_t {
  kExact = 0,
  kInvalidFormat = 1,
  kNotFound = 2,
  kNotRoutable = 3,
  kNotUnique = 4,
};

inline constexpr size_t kMaxPassword = 8;

class Gateway {
 public:
  // Stores are the folders under storesRoot, one per server name. The clock
  // gives "YYYY-MM-DD HH:MM:SS" (tests fix it).
  explicit Gateway(std::string storesRoot, std::function<std::string()> clock = nullptr);

  mailwire::Value Handle(const mailwire::Value& request);
  // A trace line of the request for the debug log: the operation and the
  // user, never an argument.
  std::string TraceLine(const mailwire::Value& request) const;
  bool loggedIn() const { return !key_.empty(); }

 private:
  mailwire::Value Login(const mailwire::Value& r);
  mailwire::Value Send(const mailwire::Value& r, bool hold);
  mailwire::Value Move(const mailwire::Value& r, bool keep);
  mailwire::Value CheckName(const std::string& name) const;
  mailwire::Value Search(const mailwire::Value& r) const;
  // Resolves recipients to users (lists expanded), or fails with the reply.
  bool Resolve(const std::vector<std::string>& names, std::vector<std::string>* users,
               mailwire::Value* failure) const;

  std::string root_;
  std::function<std::string()> clock_;
  MailStore store_;
  std::string user_;  // the logged-in user, as the store has the name
  std::string key_;   // the session key, "" outside a session
};

mailwire::Value Reply(Status status, mailwire::Value value);
// The message summary and full record layouts.
mailwire::Value Summary(const StoredMessage& m);
// The current time in the store's form, UTC.
std::string NowText();

}  // namespace omgateway
