// Logging in, a designate's session and the rights it works within.
#include <sys/random.h>

#include <algorithm>
#include <optional>

#include "gateway.h"
#include "gateway_helpers.h"
#include "passwords.h"

namespace omgateway {
namespace {

std::string NewKey() {
  unsigned char bytes[16] = {};
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  static const char* hex = "0123456789abcdef";
  std::string key;
  for (unsigned char b : bytes) {
    key.push_back(hex[b >> 4]);
    key.push_back(hex[b & 15]);
  }
  return key;
}

// A login's server store and its user, or the refusal.
std::optional<Value> OpenForLogin(const std::string& root, const std::string& server,
                                  const std::string& user, const std::string& password,
                                  MailStore* store, const UserRecord** found) {
  std::string reason;
  if (!SafeComponent(server) || !MailStore::Open(root + "/" + server, store, &reason))
    return Fail(Status::kNoServer, "No such OpenMail server: " + server);
  *found = store->FindUser(user);
  if (!*found) return Fail(Status::kUnknownUser, "No such OpenMail user: " + user);
  if (password.size() > kMaxPassword)
    return Fail(Status::kPasswordTooLong,
                "OpenMail passwords may not exceed 8 characters in length");
  return std::nullopt;
}

// The password against an account's hash ("-": the account has none), or
// the refusal.
std::optional<Value> CheckLoginPassword(const std::string& password, const std::string& hash) {
  if (hash == "-") return std::nullopt;
  if (password.empty())
    return Fail(Status::kPasswordRequired, "This account requires an OpenMail password");
  if (!CheckPassword(password, hash))
    return Fail(Status::kWrongPassword, "Incorrect OpenMail password - try again");
  return std::nullopt;
}

// The area of a container for a designate's rights.
Right AreaOf(const std::string& container) {
  if (container == "In tray") return Right::kInTray;
  if (container == "Out tray") return Right::kOutTray;
  if (container == "Pending tray") return Right::kPendingTray;
  if (container.rfind(kBoards, 0) == 0) return Right::kBoards;
  return Right::kFiling;  // the cabinet, the waste basket and the log
}

// The operations that work on the messages of the container they name.
bool ActsInContainer(Op op) {
  switch (op) {
    case Op::kMessageList:
    case Op::kReadMessage:
    case Op::kDelete:
    case Op::kMove:
    case Op::kCopy:
    case Op::kGetAttachments:
    case Op::kSearchMessages:
    case Op::kAckInfo:
      return true;
    default:
      return false;
  }
}

// The right an operation on one area needs, none for the others.
std::optional<Right> AreaRightOf(Op op) {
  switch (op) {
    case Op::kCancelDeferred:
    case Op::kModifyDeferred:
    case Op::kReplaceBody:
      return Right::kPendingTray;
    case Op::kCreateFolder:
    case Op::kDeleteFolder:
    case Op::kRenameFolder:
    case Op::kMoveFolder:
      return Right::kFiling;
    case Op::kCreateBoard:
    case Op::kRenameBoard:
    case Op::kDeleteBoard:
      return Right::kBoards;
    case Op::kWriteDlist:
    case Op::kDeleteDlist:
      return Right::kLists;
    case Op::kPutConfig:
    case Op::kDeleteConfig:
      return Right::kConfig;
    default:
      return std::nullopt;
  }
}

// What only the user itself may do: its password, its designates and its
// automatic actions.
bool PrincipalOnly(Op op) {
  switch (op) {
    case Op::kChangePassword:
    case Op::kAddDesignate:
    case Op::kModifyDesignate:
    case Op::kDeleteDesignate:
    case Op::kPutAutoAction:
    case Op::kToggleAutoAction:
      return true;
    default:
      return false;
  }
}

bool IsMoveOrCopy(Op op) { return op == Op::kMove || op == Op::kCopy; }

}  // namespace

// A limited store serves mail and folders only: no boards, designates,
// automatic actions or directory changes.
bool Gateway::LimitedStoreRefuses(Op op, const Value& r) {
  switch (op) {
    case Op::kCreateBoard:
    case Op::kRenameBoard:
    case Op::kDeleteBoard:
    case Op::kListDesignates:
    case Op::kAddDesignate:
    case Op::kModifyDesignate:
    case Op::kDeleteDesignate:
    case Op::kPutAutoAction:
    case Op::kToggleAutoAction:
    case Op::kModifyDirectory:
      return true;
    case Op::kMove:
    case Op::kCopy:
      return r.At(4).AsText().rfind(kBoards, 0) == 0;
    default:
      return false;
  }
}

bool Gateway::RefreshesContainers(Op op) {
  return op == Op::kContainers || op == Op::kMessageList || op == Op::kSearchMessages ||
         op == Op::kNewCount || op == Op::kEvents;
}

// A designate works only where its rights reach.
std::optional<Value> Gateway::DesignateRefusal(Op op, const Value& r) const {
  const std::string container = r.At(2).AsText();
  if (ActsInContainer(op) && !MayUse(container))
    return Fail(Status::kNoAccess, "No access permission: " + container);
  if ((op == Op::kSend || op == Op::kHold) && !MayDo(Right::kSendAsPrincipal))
    return Fail(Status::kNoAccess, "Not configured to send messages as the Principal");
  const std::optional<Right> area = AreaRightOf(op);
  if ((IsMoveOrCopy(op) && !MayUse(r.At(4).AsText())) || (area && !MayDo(*area)) ||
      (PrincipalOnly(op) && !designate_.empty()))
    return Fail(Status::kNoAccess, "No access permission");
  return std::nullopt;
}

bool Gateway::MayDo(Right right) const {
  return designate_.empty() || caps_[static_cast<size_t>(right)] > 0;
}

bool Gateway::MayUse(const std::string& container) const { return MayDo(AreaOf(container)); }

// [LOGIN, "", user, password, server]: [key, full name, service level, user].
Value Gateway::Login(const Value& r) {
  const std::string user = r.At(2).AsText(), password = r.At(3).AsText(), server = r.At(4).AsText();
  MailStore store;
  const UserRecord* u = nullptr;
  if (auto refused = OpenForLogin(root_, server, user, password, &store, &u)) return *refused;
  if (auto refused = CheckLoginPassword(password, u->hash)) return *refused;
  if (!store.EnsureContainers(user))
    return Fail(Status::kStoreFailed, "The store cannot be written");
  const bool hasPassword = u->hash != "-";
  store_ = std::move(store);
  user_ = store_.FindUser(user)->name;
  designate_.clear();
  level_ = store_.ServiceLevel();
  key_ = NewKey();
  DeliverDue();
  return Ok(Value::Array({Value::Text(key_), Value::Text(store_.FindUser(user_)->fullName),
                          Value::Int(level_), Value::Text(user_), Value::Text(""), Value(),
                          Value::Int(SessionFlags(hasPassword))}));
}

// The designates of the user: list, add, modify (an empty password keeps
// the one it had), delete. A designate's record: [name, pseudo, start, end,
// ten rights, password]; the list gives the password field as null. A
// password is hashed at once and kept nowhere.
Value Gateway::Designates(const Value& r) {
  const auto op = static_cast<Op>(r.At(0).number);
  std::vector<Designate> list = store_.Designates(user_);
  auto find = [&](const std::string& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const Designate& d) { return Lower(d.name) == Lower(name); });
  };
  if (op == Op::kListDesignates) {
    Value out = Value::Array();
    for (const Designate& d : list) {
      Value rec = Value::Array({Value::Text(d.name), Value::Int(d.pseudo ? 1 : 0),
                                Value::Text(d.start), Value::Text(d.end)});
      for (int cap : d.caps) rec.items.push_back(Value::Int(cap));
      rec.items.push_back(Value());
      out.items.push_back(std::move(rec));
    }
    return Ok(std::move(out));
  }
  if (op == Op::kDeleteDesignate) {
    auto it = find(r.At(2).AsText());
    if (it == list.end()) return Fail(Status::kNoMessage, "No such designate: " + r.At(2).AsText());
    list.erase(it);
    return store_.WriteDesignates(user_, list)
               ? Ok()
               : Fail(Status::kStoreFailed, "The store cannot be written");
  }
  const Value& rec = r.At(2);
  Designate d;
  d.name = rec.At(0).AsText();
  d.pseudo = rec.At(1).AsInt() != 0;
  d.start = rec.At(2).AsText();
  d.end = rec.At(3).AsText();
  for (size_t k = 0; k < kDesignateCaps; ++k) d.caps[k] = rec.At(4 + k).AsInt();
  const std::string password = rec.At(14).AsText();
  if (d.name.empty() || !SafeComponent(d.name))
    return Fail(Status::kBadRequest, "Specify a Designate name");
  for (const std::string* date : {&d.start, &d.end})
    if (!date->empty() && !IsStoreDate(*date))
      return Fail(Status::kBadDate, "Illegal Date Format: " + *date);
  if (!d.pseudo && !store_.FindUser(d.name))
    return Fail(Status::kRecipientNotFound, "Name not found in directory: " + d.name);
  if (password.size() > kMaxPassword)
    return Fail(Status::kPasswordTooLong,
                "OpenMail passwords may not exceed 8 characters in length");
  auto it = find(d.name);
  if (op == Op::kAddDesignate && it != list.end())
    return Fail(Status::kExists, "Designate already exists: " + d.name);
  if (op == Op::kModifyDesignate && it == list.end())
    return Fail(Status::kNoMessage, "No such designate: " + d.name);
  d.hash = password.empty() ? (it != list.end() ? it->hash : "-") : HashPassword(password);
  if (d.hash.empty()) return Fail(Status::kStoreFailed, "The store cannot be written");
  if (d.pseudo && d.hash == "-")
    return Fail(Status::kPasswordRequired, "Pseudo Designates must have a password");
  if (it != list.end())
    *it = d;
  else
    list.push_back(d);
  return store_.WriteDesignates(user_, list)
             ? Ok()
             : Fail(Status::kStoreFailed, "The store cannot be written");
}

// [DESIGNATE-LOGIN, "", user, designate, password, server]: a session in
// the user's mail for the designate, within its dates and rights: [key,
// full name, service level, user, designate, [rights]]. A pseudo designate
// gives its own password, any other its password as a user of the store.
Value Gateway::DesignateLogin(const Value& r) {
  const std::string user = r.At(2).AsText(), designate = r.At(3).AsText(),
                    password = r.At(4).AsText(), server = r.At(5).AsText();
  MailStore store;
  const UserRecord* u = nullptr;
  if (auto refused = OpenForLogin(root_, server, user, password, &store, &u)) return *refused;
  const std::vector<Designate> list = store.Designates(u->name);
  auto d = std::find_if(list.begin(), list.end(),
                        [&](const Designate& x) { return Lower(x.name) == Lower(designate); });
  if (d == list.end() || !Within(clock_(), d->start, d->end))
    return Fail(Status::kNoAccess, "Not a designate of " + user + ": " + designate);
  std::string hash = d->hash;
  if (!d->pseudo) {
    const UserRecord* self = store.FindUser(d->name);
    if (!self) return Fail(Status::kUnknownUser, "No such OpenMail user: " + d->name);
    hash = self->hash;
  }
  if (auto refused = CheckLoginPassword(password, hash)) return *refused;
  store_ = std::move(store);
  user_ = store_.FindUser(user)->name;
  designate_ = d->name;
  std::copy(std::begin(d->caps), std::end(d->caps), caps_);
  level_ = store_.ServiceLevel();
  key_ = NewKey();
  Value caps = Value::Array();
  for (int cap : caps_) caps.items.push_back(Value::Int(cap));
  return Ok(Value::Array({Value::Text(key_), Value::Text(store_.FindUser(user_)->fullName),
                          Value::Int(level_), Value::Text(user_), Value::Text(designate_),
                          std::move(caps), Value::Int(SessionFlags(hash != "-"))}));
}

}  // namespace omgateway
