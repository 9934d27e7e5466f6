// The gateway's operations over the mail store.
#include "gateway.h"

#include <sys/random.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <set>

#include "auto_rules.h"
#include "passwords.h"

namespace omgateway {
namespace {

using mailwire::Value;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

Value Fail(Status s, const std::string& text) { return Reply(s, Value::Text(text)); }
Value Ok(Value v = Value()) { return Reply(Status::kOk, std::move(v)); }

std::vector<std::string> Names(const Value& v) {
  std::vector<std::string> out;
  if (v.kind == Value::Kind::kText && !v.text.empty()) out.push_back(v.text);
  for (const Value& item : v.items)
    if (!item.AsText().empty()) out.push_back(item.AsText());
  return out;
}

Value TextArray(const std::vector<std::string>& texts) {
  Value a = Value::Array();
  for (const std::string& t : texts) a.items.push_back(Value::Text(t));
  return a;
}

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

bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

const char* const kOpNames[] = {"",
                                "login",
                                "logout",
                                "containers",
                                "list",
                                "read",
                                "send",
                                "delete",
                                "move",
                                "copy",
                                "empty-trash",
                                "new-count",
                                "check",
                                "search-dir",
                                "mkfolder",
                                "rmfolder",
                                "mvfolder",
                                "attachments",
                                "password",
                                "search",
                                "getcfg",
                                "putcfg",
                                "rmcfg",
                                "dlists",
                                "dlist",
                                "write-dlist",
                                "rm-dlist",
                                "mkboard",
                                "hold",
                                "cancel-deferred",
                                "modify-deferred",
                                "acks",
                                "designates",
                                "add-designate",
                                "modify-designate",
                                "rm-designate",
                                "designate-login",
                                "get-auto",
                                "put-auto",
                                "toggle-auto",
                                "events",
                                "mvboard",
                                "rmboard",
                                "mvfolder-to",
                                "modify-dir",
                                "replace-body",
                                "search-dir-limited"};

// The area of a container for a designate's rights: the index of its right.
size_t CapOf(const std::string& container) {
  if (container == "In tray") return 0;
  if (container == "Out tray") return 1;
  if (container == "Pending tray") return 2;
  if (container.rfind(kBoards, 0) == 0) return 5;
  return 3;  // the cabinet, the waste basket and the log
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

const char* RuleFile(const std::string& kind) {
  if (kind == "forward") return "auto-forward";
  if (kind == "reply") return "auto-reply";
  return nullptr;
}

std::string EventLine(Event e, const std::string& data) {
  return std::to_string(static_cast<int32_t>(e)) + "\t" + OneLine(data);
}

bool Within(const std::string& now, const std::string& start, const std::string& end) {
  return (start.empty() || now >= start) && (end.empty() || now <= end);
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

}  // namespace

Value Reply(Status status, Value value) {
  return Value::Array({Value::Int(static_cast<int32_t>(status)), std::move(value)});
}

std::string NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

bool IsStoreDate(const std::string& t) {
  if (t.size() != 19) return false;
  for (size_t k = 0; k < t.size(); ++k) {
    const bool digit = t[k] >= '0' && t[k] <= '9';
    const char sep = k == 4 || k == 7 ? '-' : k == 10 ? ' ' : k == 13 || k == 16 ? ':' : 0;
    if (sep ? t[k] != sep : !digit) return false;
  }
  const int y = std::stoi(t.substr(0, 4)), mo = std::stoi(t.substr(5, 2)),
            d = std::stoi(t.substr(8, 2));
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
  return std::stoi(t.substr(11, 2)) < 24 && std::stoi(t.substr(14, 2)) < 60 &&
         std::stoi(t.substr(17, 2)) < 60;
}

Value Summary(const StoredMessage& m) {
  return Value::Array({Value::Text(m.id), Value::Text(m.sender), Value::Text(m.subject),
                       Value::Text(m.created), Value::Text(m.priority), Value::Text(m.sensitivity),
                       Value::Text(m.importance), Value::Int(m.read ? 1 : 0),
                       Value::Int(static_cast<int32_t>(m.attachmentNames.size()))});
}

bool ParseCompactName(const std::string& text, std::vector<std::string>* pairs) {
  static const std::set<std::string> kTags = {
      "SN",   "GN",   "INITIALS", "GENERATION", "OU1",  "OU2",  "OU3",  "OU4",
      "ORG",  "CTRY", "ADMD",     "PRMD",       "X121", "U-ID", "T-ID", "DDT1",
      "DDT2", "DDT3", "DDT4",     "DDV1",       "DDV2", "DDV3", "DDV4"};
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    const size_t eq = part.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == part.size()) return false;
    std::string tag = part.substr(0, eq);
    for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!kTags.count(tag)) return false;
    pairs->push_back(tag + "=" + Lower(part.substr(eq + 1)));
    start = end + 1;
  }
  return true;
}

Gateway::Gateway(std::string storesRoot, std::function<std::string()> clock)
    : root_(std::move(storesRoot)), clock_(clock ? std::move(clock) : NowText) {}

std::string Gateway::TraceLine(const Value& request) const {
  const int32_t op = request.At(0).AsInt();
  const char* name = op > 0 && op < static_cast<int32_t>(std::size(kOpNames)) ? kOpNames[op] : "?";
  std::string line = std::string("omgateway: ") + name + " (" + std::to_string(op) + ")";
  // A login is traced by the user it names and the client's version only:
  // its password is the argument between them.
  if (op == static_cast<int32_t>(Op::kLogin) || op == static_cast<int32_t>(Op::kDesignateLogin)) {
    const size_t versionAt = op == static_cast<int32_t>(Op::kLogin) ? 5 : 6;
    line += " user " + OneLine(request.At(2).AsText());
    if (!request.At(versionAt).AsText().empty())
      line += " client " + OneLine(request.At(versionAt).AsText());
    return line;
  }
  return line + (user_.empty() ? "" : " user " + user_);
}

// The session's option flags: 1 the account has a password, 2 the
// directory can be changed, 4 limited service, 8 a designate's session.
int32_t Gateway::SessionFlags(bool hasPassword) const {
  return (hasPassword ? 1 : 0) | (store_.DirectoryHash().empty() ? 0 : 2) | (level_ == 0 ? 4 : 0) |
         (designate_.empty() ? 0 : 8);
}

Value Gateway::Handle(const Value& r) {
  if (r.kind != Value::Kind::kArray || r.At(0).kind != Value::Kind::kInt)
    return Fail(Status::kBadRequest, "Malformed request");
  const auto op = static_cast<Op>(r.At(0).number);
  if (op == Op::kLogin) return Login(r);
  if (op == Op::kDesignateLogin) return DesignateLogin(r);
  if (key_.empty() || r.At(1).AsText() != key_)
    return Fail(Status::kNoSession, "No OpenMail session");
  const std::string a2 = r.At(2).AsText(), a3 = r.At(3).AsText();
  // A limited store serves mail and folders only: no boards, designates,
  // automatic actions or directory changes.
  if (level_ == 0 &&
      (op == Op::kCreateBoard || op == Op::kRenameBoard || op == Op::kDeleteBoard ||
       op == Op::kListDesignates || op == Op::kAddDesignate || op == Op::kModifyDesignate ||
       op == Op::kDeleteDesignate || op == Op::kPutAutoAction || op == Op::kToggleAutoAction ||
       op == Op::kModifyDirectory ||
       ((op == Op::kMove || op == Op::kCopy) && r.At(4).AsText().rfind(kBoards, 0) == 0)))
    return Fail(Status::kLimited, "Operation not supported by limited OpenMail session");
  if (op == Op::kContainers || op == Op::kMessageList || op == Op::kSearchMessages ||
      op == Op::kNewCount || op == Op::kEvents)
    DeliverDue();
  // A designate works only where its rights reach.
  if ((op == Op::kMessageList || op == Op::kReadMessage || op == Op::kDelete || op == Op::kMove ||
       op == Op::kCopy || op == Op::kGetAttachments || op == Op::kSearchMessages ||
       op == Op::kAckInfo) &&
      !MayUse(a2))
    return Fail(Status::kNoAccess, "No access permission: " + a2);
  if ((op == Op::kSend || op == Op::kHold) && !MayDo(7))
    return Fail(Status::kNoAccess, "Not configured to send messages as the Principal");
  if (((op == Op::kMove || op == Op::kCopy) && !MayUse(r.At(4).AsText())) ||
      ((op == Op::kCancelDeferred || op == Op::kModifyDeferred || op == Op::kReplaceBody) &&
       !MayDo(2)) ||
      ((op == Op::kCreateFolder || op == Op::kDeleteFolder || op == Op::kRenameFolder ||
        op == Op::kMoveFolder) &&
       !MayDo(3)) ||
      ((op == Op::kCreateBoard || op == Op::kRenameBoard || op == Op::kDeleteBoard) && !MayDo(5)) ||
      ((op == Op::kWriteDlist || op == Op::kDeleteDlist) && !MayDo(4)) ||
      ((op == Op::kPutConfig || op == Op::kDeleteConfig) && !MayDo(6)) ||
      ((op == Op::kChangePassword || op == Op::kAddDesignate || op == Op::kModifyDesignate ||
        op == Op::kDeleteDesignate || op == Op::kPutAutoAction || op == Op::kToggleAutoAction) &&
       !designate_.empty()))
    return Fail(Status::kNoAccess, "No access permission");
  switch (op) {
    case Op::kLogout:
      key_.clear();
      user_.clear();
      designate_.clear();
      return Ok();
    case Op::kContainers: {
      Value list = Value::Array();
      auto add = [&](const std::string& name, const char* kind) {
        list.items.push_back(
            Value::Array({Value::Text(name), Value::Text(kind),
                          Value::Int(static_cast<int32_t>(store_.List(user_, name).size()))}));
      };
      for (const char* tray : kTrays) add(tray, "tray");
      list.items.push_back(
          Value::Array({Value::Text(kCabinet), Value::Text("cabinet"), Value::Int(0)}));
      for (const std::string& f : store_.Folders(user_))
        add(std::string(kCabinet) + "/" + f, "folder");
      list.items.push_back(
          Value::Array({Value::Text(kBoards), Value::Text("boards"), Value::Int(0)}));
      for (const std::string& b : store_.BoardNames()) add(std::string(kBoards) + "/" + b, "board");
      return Ok(std::move(list));
    }
    case Op::kMessageList: {
      if (a2 == "In tray") Expire();
      if (!store_.HasContainer(user_, a2))
        return Fail(Status::kNoContainer, "No such container: " + a2);
      Value list = Value::Array();
      for (const StoredMessage& m : store_.List(user_, a2)) list.items.push_back(Summary(m));
      return Ok(std::move(list));
    }
    case Op::kReadMessage:
      return ReadMessage(a2, a3);
    case Op::kSend:
      return Send(r, false);
    case Op::kHold:
      return Send(r, true);
    case Op::kDelete: {
      StoredMessage m;
      std::vector<StoredAttachment> att;
      if (!store_.Read(user_, a2, a3, &m) || !store_.Attachments(user_, a2, a3, &att))
        return Fail(Status::kNoMessage, "No such message");
      if (a2 != "WASTE BASKET" && !store_.Add(user_, "WASTE BASKET", &m, att))
        return Fail(Status::kStoreFailed, "The store cannot be written");
      if (!store_.Remove(user_, a2, a3))
        return Fail(Status::kStoreFailed, "The store cannot be written");
      return Ok();
    }
    case Op::kMove:
      return Move(r, false);
    case Op::kCopy:
      return Move(r, true);
    case Op::kEmptyTrash: {
      int32_t n = 0;
      for (const StoredMessage& m : store_.List(user_, "WASTE BASKET"))
        n += store_.Remove(user_, "WASTE BASKET", m.id) ? 1 : 0;
      return Ok(Value::Int(n));
    }
    case Op::kNewCount:
      return Ok(Value::Int(store_.UnreadCount(user_)));
    case Op::kCheckName:
      return Ok(CheckName(a2));
    case Op::kSearchDirectory:
      return SearchDirectory(r, false);
    case Op::kSearchDirectoryLimited:
      return SearchDirectory(r, true);
    case Op::kCreateFolder:
      if (store_.HasContainer(user_, std::string(kCabinet) + "/" + a2))
        return Fail(Status::kExists, "Folder already exists: " + a2);
      return store_.CreateFolder(user_, a2)
                 ? Ok()
                 : Fail(Status::kNoContainer, "Illegal folder name: " + a2);
    case Op::kDeleteFolder:
      return store_.DeleteFolder(user_, a2) ? Ok()
                                            : Fail(Status::kNoContainer, "No such folder: " + a2);
    case Op::kRenameFolder:
      return store_.RenameFolder(user_, a2, a3)
                 ? Ok()
                 : Fail(Status::kNoContainer, "The folder cannot be renamed: " + a2);
    case Op::kCreateBoard:
      return store_.CreateBoard(a2)
                 ? Ok()
                 : Fail(Status::kExists, "The bulletin board cannot be made: " + a2);
    case Op::kGetAttachments: {
      std::vector<StoredAttachment> att;
      if (!store_.Attachments(user_, a2, a3, &att))
        return Fail(Status::kNoMessage, "No such message");
      Value list = Value::Array();
      for (const StoredAttachment& a : att)
        list.items.push_back(Value::Array({Value::Text(a.name), Value::Text(a.content)}));
      return Ok(std::move(list));
    }
    case Op::kChangePassword: {
      const UserRecord* u = store_.FindUser(user_);
      const bool hasPassword = u && u->hash != "-";
      if (hasPassword && !CheckPassword(a2, u->hash))
        return Fail(Status::kWrongPassword, "Incorrect OpenMail password");
      if (a3.size() > kMaxPassword)
        return Fail(Status::kPasswordTooLong,
                    "OpenMail passwords may not exceed 8 characters in length");
      const std::string hash = a3.empty() ? "-" : HashPassword(a3);
      if (hash.empty() || !store_.SetHash(user_, hash))
        return Fail(Status::kStoreFailed, "Unable to modify OpenMail password");
      return Ok();
    }
    case Op::kSearchMessages:
      return Search(r);
    case Op::kGetConfig: {
      std::string text;
      if (!store_.GetConfig(user_, a2, &text))
        return Fail(Status::kNoMessage, "No such configuration file: " + a2);
      return Ok(Value::Text(text));
    }
    case Op::kPutConfig:
      return store_.PutConfig(user_, a2, a3)
                 ? Ok()
                 : Fail(Status::kStoreFailed, "Unable to store configuration data");
    case Op::kDeleteConfig:
      return store_.DeleteConfig(user_, a2)
                 ? Ok()
                 : Fail(Status::kNoMessage, "No such configuration file: " + a2);
    case Op::kListDlists:
      return Ok(TextArray(store_.ListNames()));
    case Op::kReadDlist: {
      std::vector<std::string> members;
      if (!store_.ReadList(a2, &members))
        return Fail(Status::kNoMessage, "Unable to locate Distribution List");
      return Ok(TextArray(members));
    }
    case Op::kWriteDlist:
      return store_.WriteList(a2, Names(r.At(3)))
                 ? Ok()
                 : Fail(Status::kStoreFailed, "Error creating Distribution List: " + a2);
    case Op::kDeleteDlist:
      return store_.DeleteList(a2) ? Ok()
                                   : Fail(Status::kNoMessage, "Unable to locate Distribution List");
    case Op::kCancelDeferred:
      return Deferred(r, true);
    case Op::kModifyDeferred:
      return Deferred(r, false);
    case Op::kAckInfo:
      return AckInfo(a2, a3);
    case Op::kListDesignates:
    case Op::kAddDesignate:
    case Op::kModifyDesignate:
    case Op::kDeleteDesignate:
      return Designates(r);
    case Op::kGetAutoAction:
    case Op::kPutAutoAction:
    case Op::kToggleAutoAction:
      return AutoAction(r);
    case Op::kEvents: {
      Value list = Value::Array();
      for (const std::string& line : store_.TakeEvents(user_)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        list.items.push_back(Value::Array({Value::Int(std::atoi(line.substr(0, tab).c_str())),
                                           Value::Text(line.substr(tab + 1))}));
      }
      return Ok(std::move(list));
    }
    case Op::kRenameBoard:
      return store_.RenameBoard(a2, a3)
                 ? Ok()
                 : Fail(Status::kNoContainer, "Error renaming Bulletin Board: " + a2);
    case Op::kDeleteBoard:
      if (a2.empty())
        return Fail(Status::kNoAccess, "Deletion of the Bulletin Board area is not allowed");
      return store_.DeleteBoard(a2)
                 ? Ok()
                 : Fail(Status::kNoContainer, "Error deleting bulletin board: " + a2);
    case Op::kMoveFolder:
      return store_.MoveFolder(user_, a2, a3)
                 ? Ok()
                 : Fail(Status::kNoContainer, "The folder cannot be moved: " + a2);
    case Op::kModifyDirectory:
      return ModifyDirectory(r);
    case Op::kReplaceBody: {
      // Only a message still held may change.
      StoredMessage m;
      if (a2 != "Pending tray" || !store_.Read(user_, a2, a3, &m))
        return Fail(Status::kNoMessage, "No such message");
      m.body = r.At(4).AsText();
      return store_.Rewrite(user_, a2, m)
                 ? Ok()
                 : Fail(Status::kStoreFailed, "The store cannot be written");
    }
    case Op::kLogin:
    case Op::kDesignateLogin:
      break;
  }
  return Fail(Status::kBadRequest, "Unknown operation " + std::to_string(r.At(0).number));
}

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

Value Gateway::CheckName(const std::string& name) const {
  if (name.empty() || name.find_first_of(",;<>\n\t") != std::string::npos)
    return Value::Array(
        {Value::Int(static_cast<int32_t>(NameCheck::kInvalidFormat)), Value::Array()});
  if (name.find('=') != std::string::npos) return CheckCompactName(name);
  const std::string key = Lower(name);
  std::vector<std::string> partial;
  for (const DirectoryEntry& e : store_.Directory()) {
    if (Lower(e.name) == key) {
      const bool routable = e.type != "external";
      return Value::Array(
          {Value::Int(static_cast<int32_t>(routable ? NameCheck::kExact : NameCheck::kNotRoutable)),
           TextArray({e.name})});
    }
    if (Lower(e.name).find(key) != std::string::npos) partial.push_back(e.name);
  }
  const NameCheck answer = partial.empty() ? NameCheck::kNotFound : NameCheck::kNotUnique;
  return Value::Array({Value::Int(static_cast<int32_t>(answer)), TextArray(partial)});
}

bool Gateway::Resolve(const std::vector<std::string>& names, std::vector<std::string>* users,
                      Value* failure) const {
  std::set<std::string> seenLists, seenUsers;
  std::vector<std::string> pending(names.rbegin(), names.rend());
  const std::vector<DirectoryEntry> directory = store_.Directory();
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    if (const UserRecord* u = store_.FindUser(name)) {
      if (seenUsers.insert(u->name).second) users->push_back(u->name);
      continue;
    }
    std::vector<std::string> members;
    if (store_.ReadList(name, &members)) {
      if (seenLists.insert(Lower(name)).second)
        pending.insert(pending.end(), members.rbegin(), members.rend());
      continue;
    }
    const bool listed =
        std::any_of(directory.begin(), directory.end(),
                    [&](const DirectoryEntry& e) { return Lower(e.name) == Lower(name); });
    *failure = listed ? Fail(Status::kNotRoutable, "Address not routable: " + name)
                      : Fail(Status::kRecipientNotFound, "Name not found in directory: " + name);
    return false;
  }
  return true;
}

// [SEND, key, to, cc, bc, subject, priority, sensitivity, importance, body,
//  [[name, content]...], ack, defer date, expiry date, reply-by date,
//  properties]: the id of the sender's copy (in the Pending tray for a held
// or deferred message). Properties are MessageFlag bits; none given, the
// default ones.
Value Gateway::Send(const Value& r, bool hold) {
  StoredMessage m;
  m.to = Names(r.At(2));
  m.cc = Names(r.At(3));
  m.bc = Names(r.At(4));
  m.subject = r.At(5).AsText();
  if (!r.At(6).AsText().empty()) m.priority = r.At(6).AsText();
  if (!r.At(7).AsText().empty()) m.sensitivity = r.At(7).AsText();
  if (!r.At(8).AsText().empty()) m.importance = r.At(8).AsText();
  m.body = r.At(9).AsText();
  m.ackRequested = r.At(11).AsInt() != 0;
  m.deferred = r.At(12).AsText();
  m.expires = r.At(13).AsText();
  m.replyBy = r.At(14).AsText();
  if (!r.At(15).IsNull()) m.flags = r.At(15).AsInt() & kAllMessageFlags;
  if (!OneOf(m.priority, {"urgent", "normal", "non-urgent"}))
    return Fail(Status::kBadAttribute, "Invalid message priority");
  if (!OneOf(m.sensitivity, {"personal", "private", "company", "confidential"}))
    return Fail(Status::kBadAttribute, "Invalid message sensitivity");
  if (!OneOf(m.importance, {"high", "normal", "low"}))
    return Fail(Status::kBadAttribute, "Invalid message importance");
  for (const std::string* date : {&m.deferred, &m.expires, &m.replyBy})
    if (!date->empty() && !IsStoreDate(*date))
      return Fail(Status::kBadDate, "Illegal Date Format: " + *date);
  std::vector<StoredAttachment> attachments;
  for (const Value& a : r.At(10).items)
    attachments.push_back({SafeBaseName(a.At(0).AsText()), a.At(1).AsText()});
  m.sender = user_;
  m.created = clock_();
  if (m.deferred <= m.created) m.deferred.clear();  // a date gone by defers nothing
  if (hold) {
    m.read = true;
    m.deferred.clear();
    if (!store_.Add(user_, "Pending tray", &m, attachments))
      return Fail(Status::kStoreFailed, "The store cannot be written");
    return Ok(Value::Text(m.id));
  }
  std::vector<std::string> all = m.to;
  all.insert(all.end(), m.cc.begin(), m.cc.end());
  all.insert(all.end(), m.bc.begin(), m.bc.end());
  if (all.empty()) return Fail(Status::kNoRecipients, "No recipients specified!");
  std::vector<std::string> users;
  Value failure;
  if (!Resolve(all, &users, &failure)) return failure;
  // A sender who disallows list expansion has a list as the recipient, and
  // a list has no mailbox: refused before anything is kept or delivered.
  if (!(m.flags & kListExpansionAllowed))
    for (const std::string& name : all) {
      std::vector<std::string> members;
      if (!store_.FindUser(name) && store_.ReadList(name, &members))
        return Fail(Status::kNotRoutable, "Distribution List expansion not allowed: " + name);
    }
  StoredMessage sent = m;
  sent.read = true;
  if (!m.deferred.empty()) {
    // Waits in the Pending tray; the first request after its date sends it.
    if (!store_.Add(user_, "Pending tray", &sent, attachments))
      return Fail(Status::kStoreFailed, "The store cannot be written");
    return Ok(Value::Text(sent.id));
  }
  if (!store_.Add(user_, "Out tray", &sent, attachments))
    return Fail(Status::kStoreFailed, "The store cannot be written");
  if (!Deliver(m, attachments, user_, user_ + "/" + sent.id, &failure)) return failure;
  return Ok(Value::Text(sent.id));
}

bool Gateway::Deliver(const StoredMessage& m, const std::vector<StoredAttachment>& attachments,
                      const std::string& from, const std::string& origin, Value* failure) {
  std::vector<std::string> all = m.to;
  all.insert(all.end(), m.cc.begin(), m.cc.end());
  all.insert(all.end(), m.bc.begin(), m.bc.end());
  std::vector<std::string> users;
  if (!Resolve(all, &users, failure)) return false;
  for (const std::string& u : users) {
    StoredMessage copy = m;
    copy.sender = from;
    copy.read = false;
    copy.deferred.clear();
    copy.acks.clear();
    copy.origin = m.ackRequested ? origin : "";
    const bool inTo = std::find(m.to.begin(), m.to.end(), u) != m.to.end(),
               inCc = std::find(m.cc.begin(), m.cc.end(), u) != m.cc.end();
    if (!inTo && !inCc)
      copy.bc = {u};  // a blind recipient sees only itself among the blind ones
    else
      copy.bc.clear();
    if (!(m.flags & kDiscloseRecipients)) {
      // Undisclosed: each copy names its own recipient alone.
      copy.to = inTo ? std::vector<std::string>{u} : std::vector<std::string>{};
      copy.cc = !inTo && inCc ? std::vector<std::string>{u} : std::vector<std::string>{};
    }
    copy.received = clock_();
    if (!store_.EnsureContainers(u) || !store_.Add(u, "In tray", &copy, attachments)) {
      *failure = Fail(Status::kStoreFailed, "The store cannot be written");
      return false;
    }
    store_.AppendEvent(u, EventLine(Event::kNewMessage, copy.id));
    if (!m.automatic) ApplyAutoActions(u, copy, attachments);
  }
  return true;
}

// The rules of the user who received the copy: a forward to the rule's
// names, a reply to the sender (and the rule's further names). Their
// messages are marked automatic, so that no rule answers them in turn. A
// message whose sender disallows automatic forwarding or replying is left
// to the user.
void Gateway::ApplyAutoActions(const std::string& user, const StoredMessage& copy,
                               const std::vector<StoredAttachment>& attachments) {
  std::string text;
  if (store_.GetUserFile(user, "auto-forward", &text)) {
    const Rule rule = ParseRule(text);
    if (rule.fields[0] != "1" && !rule.names.empty() && (copy.flags & kAutoForwardAllowed) &&
        Meets(copy, rule)) {
      StoredMessage fwd;
      fwd.automatic = true;
      fwd.to = rule.names;
      fwd.subject = rule.fields[7] == "1" && !rule.fields[3].empty() ? rule.fields[3]
                                                                     : "Forw: " + copy.subject;
      fwd.body = (rule.fields[2].empty() ? "" : rule.fields[2] + "\n\n") +
                 "----- Forwarded message -----\nSubject: " + copy.subject +
                 "\nSender: " + copy.sender + "\nCreation Date: " + copy.created + "\n\n" +
                 copy.body;
      fwd.priority = copy.priority;
      fwd.sensitivity = copy.sensitivity;
      fwd.importance = copy.importance;
      fwd.created = clock_();
      Value failure;
      if (Deliver(fwd, attachments, user, "", &failure)) {
        store_.AppendEvent(user, EventLine(Event::kAutoForwarded, copy.id));
        // "Delete" takes the original out of the In tray, into the waste basket.
        StoredMessage original;
        std::vector<StoredAttachment> att;
        if (rule.fields[8] == "1" && store_.Read(user, "In tray", copy.id, &original) &&
            store_.Attachments(user, "In tray", copy.id, &att) &&
            store_.Add(user, "WASTE BASKET", &original, att)) {
          (void)store_.Remove(user, "In tray", copy.id);
        }
      }
    }
  }
  if (store_.GetUserFile(user, "auto-reply", &text)) {
    const Rule rule = ParseRule(text);
    if (rule.fields[0] != "1" && (copy.flags & kAutoReplyAllowed) && Meets(copy, rule) &&
        Lower(copy.sender) != Lower(user)) {
      StoredMessage reply;
      reply.automatic = true;
      reply.to = {copy.sender};
      reply.cc = rule.names;
      reply.subject =
          rule.fields[7] == "1" && !rule.fields[3].empty() ? rule.fields[3] : "Re: " + copy.subject;
      reply.body = rule.text;
      reply.created = clock_();
      Value failure;
      if (Deliver(reply, {}, user, "", &failure))
        store_.AppendEvent(user, EventLine(Event::kAutoReplied, copy.id));
    }
  }
}

void Gateway::DeliverDue() {
  const std::string now = clock_();
  for (const UserRecord& u : std::vector<UserRecord>(store_.users())) {
    for (const StoredMessage& m : store_.List(u.name, "Pending tray")) {
      if (m.deferred.empty() || m.deferred > now) continue;
      std::vector<StoredAttachment> att;
      if (!store_.Attachments(u.name, "Pending tray", m.id, &att)) continue;
      // Whoever removes it sends it: another session's gateway may look too.
      if (!store_.Remove(u.name, "Pending tray", m.id)) continue;
      StoredMessage sent = m;
      sent.deferred.clear();
      if (!store_.Add(u.name, "Out tray", &sent, att)) continue;
      StoredMessage out = sent;
      Value failure;
      if (Deliver(out, att, u.name, u.name + "/" + sent.id, &failure))
        store_.AppendEvent(u.name, EventLine(Event::kDeferredSent, sent.id));
    }
  }
}

void Gateway::Expire() {
  const std::string now = clock_();
  int32_t n = 0;
  for (const StoredMessage& m : store_.List(user_, "In tray")) {
    if (m.expires.empty() || m.expires > now) continue;
    StoredMessage moved = m;
    std::vector<StoredAttachment> att;
    if (store_.Attachments(user_, "In tray", m.id, &att) &&
        store_.Add(user_, "WASTE BASKET", &moved, att) && store_.Remove(user_, "In tray", m.id))
      ++n;
  }
  if (n) store_.AppendEvent(user_, EventLine(Event::kExpired, std::to_string(n)));
}

bool Gateway::MayDo(size_t cap) const { return designate_.empty() || caps_[cap] > 0; }

bool Gateway::MayUse(const std::string& container) const { return MayDo(CapOf(container)); }

// Reading a message marks it read; a copy whose sender asked for an
// acknowledgement sends it on its first reading, to the sender's Out tray
// copy (and the sender's events).
Value Gateway::ReadMessage(const std::string& container, const std::string& id) {
  StoredMessage m;
  if (!store_.Read(user_, container, id, &m)) return Fail(Status::kNoMessage, "No such message");
  const bool acknowledge = m.ackRequested && !m.ackSent && !m.origin.empty() && designate_.empty();
  if (!m.read || acknowledge) {
    m.read = true;
    if (acknowledge) m.ackSent = true;
    if (!store_.Rewrite(user_, container, m))
      return Fail(Status::kStoreFailed, "The store cannot be written");
  }
  if (acknowledge) {
    const size_t slash = m.origin.find('/');
    const std::string sender = m.origin.substr(0, slash),
                      sentId = slash == std::string::npos ? "" : m.origin.substr(slash + 1);
    StoredMessage sent;
    if (store_.Read(sender, "Out tray", sentId, &sent)) {
      sent.acks.emplace_back(user_, clock_());
      if (store_.Rewrite(sender, "Out tray", sent))
        store_.AppendEvent(sender, EventLine(Event::kAcknowledged, sentId + " " + user_));
    }
  }
  Value v = Summary(m);
  for (auto* names : {&m.to, &m.cc, &m.bc}) v.items.push_back(TextArray(*names));
  v.items.push_back(Value::Text(m.body));
  v.items.push_back(TextArray(m.attachmentNames));
  v.items.push_back(Value::Text(m.received));
  v.items.push_back(Value::Int(m.ackRequested ? 1 : 0));
  v.items.push_back(Value::Text(m.expires));
  v.items.push_back(Value::Text(m.replyBy));
  v.items.push_back(Value::Int(m.ackSent ? 1 : 0));
  v.items.push_back(Value::Text(m.deferred));
  v.items.push_back(Value::Int(m.flags));
  return Ok(std::move(v));
}

// [ACKS, key, container, id] of a message the user sent: one [recipient,
// class, requested, received, date] a recipient.
Value Gateway::AckInfo(const std::string& container, const std::string& id) const {
  StoredMessage m;
  if (!store_.Read(user_, container, id, &m)) return Fail(Status::kNoMessage, "No such message");
  Value list = Value::Array();
  auto add = [&](const std::vector<std::string>& names, const char* kind) {
    for (const std::string& n : names) {
      std::string date;
      for (const auto& [who, when] : m.acks)
        if (Lower(who) == Lower(n)) date = when;
      list.items.push_back(
          Value::Array({Value::Text(n), Value::Text(kind), Value::Int(m.ackRequested ? 1 : 0),
                        Value::Int(date.empty() ? 0 : 1), Value::Text(date)}));
    }
  };
  add(m.to, "to");
  add(m.cc, "cc");
  add(m.bc, "bc");
  return Ok(std::move(list));
}

// [CANCEL-DEFERRED, key, id]: the message stays in the Pending tray, held;
// [MODIFY-DEFERRED, key, id, date]: it goes at the new date instead.
Value Gateway::Deferred(const Value& r, bool cancel) {
  const std::string id = r.At(2).AsText(), date = r.At(3).AsText();
  StoredMessage m;
  if (!store_.Read(user_, "Pending tray", id, &m) || m.deferred.empty())
    return Fail(Status::kNoMessage, "No such deferred message");
  if (!cancel && !IsStoreDate(date)) return Fail(Status::kBadDate, "Illegal Date Format: " + date);
  m.deferred = cancel ? "" : date;
  if (!store_.Rewrite(user_, "Pending tray", m))
    return Fail(Status::kStoreFailed, "The store cannot be written");
  return Ok();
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

// [GET-AUTO, key, kind]: [record, names or text]; [PUT-AUTO, key, kind,
// record, names (forward) or text (reply)]; [TOGGLE-AUTO, key, kind, on].
// The record's last field is its conditions, [type, reverse, ..., text...].
Value Gateway::AutoAction(const Value& r) {
  const auto op = static_cast<Op>(r.At(0).number);
  const std::string kind = r.At(2).AsText();
  const char* file = RuleFile(kind);
  if (!file) return Fail(Status::kBadRequest, "No such automatic action: " + kind);
  std::string text;
  Rule rule = store_.GetUserFile(user_, file, &text) ? ParseRule(text) : Rule{};
  rule.fields.resize(9);
  if (text.empty()) rule.fields[0] = "1";  // none set: disabled
  if (op == Op::kGetAutoAction) {
    Value rec = Value::Array();
    for (size_t k = 0; k < 9; ++k) {
      const std::string& f = rule.fields[k];
      const bool number = !f.empty() && f.find_first_not_of("0123456789") == std::string::npos;
      rec.items.push_back(kind == "reply" && k == 8 ? TextArray(rule.names)
                          : number                  ? Value::Int(std::atoi(f.c_str()))
                                                    : Value::Text(f));
    }
    Value conditions = Value::Array();
    for (const auto& c : rule.conditions)
      conditions.items.push_back(
          Value::Array({Value::Text(c[0]), Value::Int(c[1] == "1" ? 1 : 0), Value(), Value(),
                        Value(), Value::Text(c[2]), Value()}));
    rec.items.push_back(std::move(conditions));
    return Ok(Value::Array(
        {std::move(rec), kind == "forward" ? TextArray(rule.names) : Value::Text(rule.text)}));
  }
  if (op == Op::kToggleAutoAction) {
    if (text.empty()) return Fail(Status::kNoMessage, "No automatic action is set");
    rule.fields[0] = r.At(3).AsInt() ? "0" : "1";
    if (rule.fields[0] == "0" && rule.conditions.empty())
      return Fail(Status::kBadRequest, kind == "forward"
                                           ? "Specify one or more AutoForward Conditions"
                                           : "Specify one or more AutoReply Conditions");
    return store_.PutUserFile(user_, file, FormatRule(rule))
               ? Ok()
               : Fail(Status::kStoreFailed, "Unable to store configuration data");
  }
  const Value& rec = r.At(3);
  Rule set;
  for (size_t k = 0; k < 9; ++k) set.fields.push_back(rec.At(k).AsText());
  for (const Value& c : rec.At(9).items)
    set.conditions.push_back({c.At(0).AsText(), c.At(1).AsInt() ? "1" : "0", c.At(5).AsText()});
  if (kind == "forward") {
    set.names = Names(r.At(4));
  } else {
    set.names = Names(rec.At(8));
    set.fields[8].clear();
    set.text = r.At(4).AsText();
  }
  if (set.fields[0] != "1" && set.conditions.empty())
    return Fail(Status::kBadRequest, kind == "forward"
                                         ? "Specify one or more AutoForward Conditions"
                                         : "Specify one or more AutoReply Conditions");
  if (kind == "forward" && set.fields[0] != "1" && set.names.empty())
    return Fail(Status::kNoRecipients, "Specify at least one recipient");
  std::vector<std::string> users;
  Value failure;
  if (!set.names.empty() && !Resolve(set.names, &users, &failure)) return failure;
  return store_.PutUserFile(user_, file, FormatRule(set))
             ? Ok()
             : Fail(Status::kStoreFailed, "Unable to store configuration data");
}

// The attributes of a directory change, [[name, value]...] (null: none),
// set on the entry's: a value "" removes its attribute. Only the preference
// attributes may be set; false with the reply otherwise.
namespace {
bool SetAttributes(const Value& given, std::vector<DirectoryAttribute>* attributes,
                   Value* failure) {
  for (const Value& item : given.items) {
    const std::string name = item.At(0).AsText(), value = OneLine(item.At(1).AsText());
    if (std::none_of(std::begin(kPreferenceAttributes), std::end(kPreferenceAttributes),
                     [&](const char* known) { return name == known; })) {
      *failure = Fail(Status::kBadRequest, "Illegal directory attribute: " + name);
      return false;
    }
    auto it = std::find_if(attributes->begin(), attributes->end(),
                           [&](const DirectoryAttribute& a) { return a.name == name; });
    if (value.empty()) {
      if (it != attributes->end()) attributes->erase(it);
    } else if (it != attributes->end()) {
      it->value = value;
    } else {
      attributes->push_back({name, value});
    }
  }
  return true;
}
}  // namespace

// [MODIFY-DIR, key, action, name, type, compact name, directory password,
// attributes]: "add", "modify" or "delete" an entry of the directory file;
// a modify keeps the attributes it does not name. The password is checked
// against the store's directory password hash and kept nowhere; a store
// without one lets nobody change its directory, and the entries that stand
// for the store's users are never changed this way.
Value Gateway::ModifyDirectory(const Value& r) {
  const std::string action = r.At(2).AsText(), name = r.At(3).AsText(), type = r.At(4).AsText(),
                    compact = r.At(5).AsText(), password = r.At(6).AsText();
  const std::string hash = store_.DirectoryHash();
  if (!MayDo(8) || hash.empty() || password.empty() || !CheckPassword(password, hash) ||
      store_.FindUser(name))
    return Fail(Status::kNoAccess, "Error: No access permission to modify directory");
  if (action != "delete" && !OneOf(type, {"user", "list", "external"}))
    return Fail(Status::kBadRequest, "Illegal directory type");
  if (name.empty() || name.find_first_of(",;<>\t\n\r") != std::string::npos)
    return Fail(Status::kBadRequest, "Name has invalid format");
  std::vector<DirectoryEntry> entries = store_.DirectoryFile();
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const DirectoryEntry& e) { return Lower(e.name) == Lower(name); });
  Value failure;
  if (action == "add") {
    if (it != entries.end()) return Fail(Status::kExists, "Name is not unique: " + name);
    DirectoryEntry added{name, type, OneLine(compact), {}};
    if (!SetAttributes(r.At(7), &added.attributes, &failure)) return failure;
    entries.push_back(std::move(added));
  } else if (action == "modify" || action == "delete") {
    if (it == entries.end()) return Fail(Status::kRecipientNotFound, "No match found in directory");
    if (action == "modify") {
      DirectoryEntry changed{it->name, type, OneLine(compact), it->attributes};
      if (!SetAttributes(r.At(7), &changed.attributes, &failure)) return failure;
      *it = std::move(changed);
    } else {
      entries.erase(it);
    }
  } else {
    return Fail(Status::kBadRequest, "Unknown directory action: " + action);
  }
  return store_.WriteDirectoryFile(entries)
             ? Ok(Value::Text("Directory Modified"))
             : Fail(Status::kStoreFailed, "The store cannot be written");
}

// [MOVE or COPY, key, container, id, target].
Value Gateway::Move(const Value& r, bool keep) {
  const std::string from = r.At(2).AsText(), id = r.At(3).AsText(), to = r.At(4).AsText();
  StoredMessage m;
  std::vector<StoredAttachment> att;
  if (!store_.Read(user_, from, id, &m) || !store_.Attachments(user_, from, id, &att))
    return Fail(Status::kNoMessage, "No such message");
  if (!store_.HasContainer(user_, to))
    return Fail(Status::kNoContainer, "No such container: " + to);
  if (!store_.Add(user_, to, &m, att))
    return Fail(Status::kStoreFailed, "The store cannot be written");
  if (!keep && !store_.Remove(user_, from, id))
    return Fail(Status::kStoreFailed, "The store cannot be written");
  return Ok(Value::Text(m.id));
}

// [SEARCH, key, container, field, value]: the summaries that match, of the
// messages the container's list shows. Fields: "sender", "subject", "body"
// and "keyword" (subject or body), parts of the text without regard to case;
// "status" "read", "unread", "ack requested" (the sender asked for one) or
// "acknowledged" (a copy whose reading was acknowledged, a sender's copy
// with an acknowledgement received); "date" "FROM,TO" on the creation day,
// either side "" for open-ended.
Value Gateway::Search(const Value& r) {
  const std::string container = r.At(2).AsText(), field = r.At(3).AsText();
  const std::string value = Lower(r.At(4).AsText());
  if (container == "In tray") Expire();
  if (!store_.HasContainer(user_, container))
    return Fail(Status::kNoContainer, "No such container: " + container);
  static const char* const kFields[] = {"sender", "subject", "body", "keyword", "status", "date"};
  static const char* const kStatuses[] = {"read", "unread", "ack requested", "acknowledged"};
  if (std::find(std::begin(kFields), std::end(kFields), field) == std::end(kFields))
    return Fail(Status::kBadRequest, "Unknown search field: " + field);
  if (field == "status" &&
      std::find(std::begin(kStatuses), std::end(kStatuses), value) == std::end(kStatuses))
    return Fail(Status::kBadRequest, "Unknown message status: " + value);
  const size_t comma = value.find(',');
  const std::string from = value.substr(0, comma);
  const std::string to = comma == std::string::npos ? "" : value.substr(comma + 1);
  auto has = [&value](const std::string& text) {
    return Lower(text).find(value) != std::string::npos;
  };
  Value list = Value::Array();
  for (const StoredMessage& m : store_.List(user_, container)) {
    bool match = false;
    if (field == "sender")
      match = has(m.sender);
    else if (field == "subject")
      match = has(m.subject);
    else if (field == "body")
      match = has(m.body);
    else if (field == "keyword")
      match = has(m.subject) || has(m.body);
    else if (field == "date")
      match = m.created.substr(0, 10) >= from && (to.empty() || m.created.substr(0, 10) <= to);
    else if (value == "read" || value == "unread")
      match = (value == "read") == m.read;
    else if (value == "ack requested")
      match = m.ackRequested;
    else
      match = m.ackSent || !m.acks.empty();
    if (match) list.items.push_back(Summary(m));
  }
  return Ok(std::move(list));
}

// A name in compact form: the entries whose compact names carry every
// attribute given. One is an exact match (not routable when external),
// several are alternatives; none is a routable name the directory lacks.
Value Gateway::CheckCompactName(const std::string& name) const {
  std::vector<std::string> wanted;
  if (!ParseCompactName(name, &wanted))
    return Value::Array(
        {Value::Int(static_cast<int32_t>(NameCheck::kInvalidFormat)), Value::Array()});
  std::vector<const DirectoryEntry*> found;
  const std::vector<DirectoryEntry> directory = store_.Directory();
  for (const DirectoryEntry& e : directory) {
    std::vector<std::string> have;
    if (!ParseCompactName(e.compact, &have)) continue;
    if (std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
          return std::find(have.begin(), have.end(), w) != have.end();
        }))
      found.push_back(&e);
  }
  if (found.size() == 1) {
    const bool routable = found[0]->type != "external";
    return Value::Array(
        {Value::Int(static_cast<int32_t>(routable ? NameCheck::kExact : NameCheck::kNotRoutable)),
         TextArray({found[0]->name})});
  }
  std::vector<std::string> names;
  for (const DirectoryEntry* e : found) names.push_back(e->name);
  return Value::Array({Value::Int(static_cast<int32_t>(found.empty() ? NameCheck::kRoutableNotFound
                                                                     : NameCheck::kNotUnique)),
                       TextArray(names)});
}

// [SEARCH-DIR, key, text] and, limited, [.., text, data limit, time limit]:
// the entries [name, type, compact name, [[attribute, value]...]] whose name or compact name holds
// the text ("" all). Limited, the answer is [[entry...], stop]: at most
// "data limit" entries (0 none), found within "time limit" seconds (0 none),
// stop "data" or "time" when a limit cut the search short, else "".
Value Gateway::SearchDirectory(const Value& r, bool limited) const {
  using Clock = std::chrono::steady_clock;
  const auto millis = [this] {
    if (millis_) return millis_();
    return static_cast<int64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
            .count());
  };
  const int64_t start = millis();
  const std::string key = Lower(r.At(2).AsText());
  const int32_t dataLimit = limited ? std::max(0, r.At(3).AsInt()) : 0;
  const int32_t timeLimit = limited ? std::max(0, r.At(4).AsInt()) : 0;
  std::string stop;
  Value list = Value::Array();
  for (const DirectoryEntry& e : store_.Directory()) {
    if (!key.empty() && Lower(e.name).find(key) == std::string::npos &&
        Lower(e.compact).find(key) == std::string::npos)
      continue;
    if (timeLimit > 0 && millis() - start >= int64_t{timeLimit} * 1000) {
      stop = "time";
      break;
    }
    if (dataLimit > 0 && list.items.size() >= static_cast<size_t>(dataLimit)) {
      stop = "data";
      break;
    }
    Value attributes = Value::Array();
    for (const DirectoryAttribute& a : e.attributes)
      attributes.items.push_back(Value::Array({Value::Text(a.name), Value::Text(a.value)}));
    list.items.push_back(Value::Array(
        {Value::Text(e.name), Value::Text(e.type), Value::Text(e.compact), std::move(attributes)}));
  }
  if (!limited) return Ok(std::move(list));
  return Ok(Value::Array({std::move(list), Value::Text(stop)}));
}

}  // namespace omgateway
