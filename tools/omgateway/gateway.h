// The gateway's answers: one request value in, one reply value out
// (docs/formats/mail-gateway.md). A session begins with a login that names
// the server (a store folder under the stores root) and the user, and ends
// with a logout or the channel's end; every later request carries the
// session key the login answered. Passwords are checked against the store's
// salted hashes and kept nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
  kCancelDeferred = 29,
  kModifyDeferred = 30,
  kAckInfo = 31,
  kListDesignates = 32,
  kAddDesignate = 33,
  kModifyDesignate = 34,
  kDeleteDesignate = 35,
  kDesignateLogin = 36,
  kGetAutoAction = 37,
  kPutAutoAction = 38,
  kToggleAutoAction = 39,
  kEvents = 40,
  kRenameBoard = 41,
  kDeleteBoard = 42,
  kMoveFolder = 43,
  kModifyDirectory = 44,
  kReplaceBody = 45,
  kSearchDirectoryLimited = 46,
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
  kNoAccess = 18,
  kBadDate = 19,
  kLimited = 20,
};

// Events a session is told of (op 40), by code.
enum class Event : int32_t {
  kNewMessage = 1,     // a message arrived in the In tray: its id
  kDeferredSent = 2,   // a deferred message went out: its id in the Out tray
  kAcknowledged = 3,   // "ID USER": a recipient read a message that asked for it
  kAutoForwarded = 4,  // an auto-forward rule sent on the message of that In tray id
  kAutoReplied = 5,    // an auto-reply rule answered the message of that In tray id
  kExpired = 6,        // that many messages left the In tray at their expiry date
};

// Name check answers, in the order of the client's texts.
enum class NameCheck : int32_t {
  kExact = 0,
  kInvalidFormat = 1,
  kNotFound = 2,
  kNotRoutable = 3,
  kNotUnique = 4,
  kRoutableNotFound = 5,  // a well-formed compact name that no entry has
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
  // The milliseconds a directory search's time limit is measured in
  // (steady by default; tests step it).
  void SetMillisClock(std::function<int64_t()> millis) { millis_ = std::move(millis); }

 private:
  mailwire::Value Login(const mailwire::Value& r);
  mailwire::Value DesignateLogin(const mailwire::Value& r);
  mailwire::Value Send(const mailwire::Value& r, bool hold);
  mailwire::Value ReadMessage(const std::string& container, const std::string& id);
  mailwire::Value AckInfo(const std::string& container, const std::string& id) const;
  mailwire::Value Designates(const mailwire::Value& r);
  mailwire::Value AutoAction(const mailwire::Value& r);
  mailwire::Value ModifyDirectory(const mailwire::Value& r);
  mailwire::Value Deferred(const mailwire::Value& r, bool cancel);
  // Delivers m from `from` to every user the names resolve to, each copy
  // told its origin (the sender's Out tray id, "" for none), the recipients'
  // rules applied unless m is automatic; false with the reply.
  bool Deliver(const StoredMessage& m, const std::vector<StoredAttachment>& attachments,
               const std::string& from, const std::string& origin, mailwire::Value* failure);
  void ApplyAutoActions(const std::string& user, const StoredMessage& copy,
                        const std::vector<StoredAttachment>& attachments);
  // The deferred messages of every user whose date has come, delivered.
  void DeliverDue();
  // Messages of the In tray past their expiry date, moved to the waste basket.
  void Expire();
  // The access rules of a request, checked before it runs: what a limited
  // store refuses, and the refusal of a designate's session, if any.
  static bool LimitedStoreRefuses(Op op, const mailwire::Value& r);
  // The requests that see the containers, which deliver the deferred
  // messages whose date has come first.
  static bool RefreshesContainers(Op op);
  std::optional<mailwire::Value> DesignateRefusal(Op op, const mailwire::Value& r) const;
  // Whether the session may work in the container (a designate by its rights).
  bool MayUse(const std::string& container) const;
  bool MayDo(Right right) const;
  int32_t SessionFlags(bool hasPassword) const;
  mailwire::Value Move(const mailwire::Value& r, bool keep);
  mailwire::Value CheckName(const std::string& name) const;
  mailwire::Value CheckCompactName(const std::string& name) const;
  mailwire::Value Search(const mailwire::Value& r);
  mailwire::Value SearchDirectory(const mailwire::Value& r, bool limited) const;
  // Resolves recipients to users (lists expanded), or fails with the reply.
  bool Resolve(const std::vector<std::string>& names, std::vector<std::string>* users,
               mailwire::Value* failure) const;

  std::string root_;
  std::function<std::string()> clock_;
  std::function<int64_t()> millis_;
  MailStore store_;
  std::string user_;       // the logged-in user, as the store has the name
  std::string key_;        // the session key, "" outside a session
  std::string designate_;  // the designate working for user_, "" for the user itself
  int caps_[kDesignateCaps] = {};
  int level_ = 1;  // the store's service level: 1 full, 0 limited
};

mailwire::Value Reply(Status status, mailwire::Value value);
// The message summary and full record layouts.
mailwire::Value Summary(const StoredMessage& m);
// The current time in the store's form, UTC.
std::string NowText();
// Whether a text is a date in the store's form with a real day and time.
bool IsStoreDate(const std::string& text);
// The attributes of a compact name ("SN=Adler/GN=Anna") as "TAG=value",
// tags upper-cased and values lower-cased; false when a part is not
// TAG=VALUE of a tag of the compact form with a value.
bool ParseCompactName(const std::string& text, std::vector<std::string>* pairs);

}  // namespace omgateway
