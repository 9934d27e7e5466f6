// The gateway's operations over the mail store.
#include "gateway.h"

#include <sys/random.h>

#include <algorithm>
#include <ctime>
#include <set>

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

const char* const kOpNames[] = {
    "",         "login",       "logout",   "containers", "list",        "read",
    "send",     "delete",      "move",     "copy",       "empty-trash", "new-count",
    "check",    "search-dir",  "mkfolder", "rmfolder",   "mvfolder",    "attachments",
    "password", "search",      "getcfg",   "putcfg",     "rmcfg",       "dlists",
    "dlist",    "write-dlist", "rm-dlist", "mkboard",    "hold"};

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

Value Summary(const StoredMessage& m) {
  return Value::Array({Value::Text(m.id), Value::Text(m.sender), Value::Text(m.subject),
                       Value::Text(m.created), Value::Text(m.priority), Value::Text(m.sensitivity),
                       Value::Text(m.importance), Value::Int(m.read ? 1 : 0),
                       Value::Int(static_cast<int32_t>(m.attachmentNames.size()))});
}

Gateway::Gateway(std::string storesRoot, std::function<std::string()> clock)
    : root_(std::move(storesRoot)), clock_(clock ? std::move(clock) : NowText) {}

std::string Gateway::TraceLine(const Value& request) const {
  const int32_t op = request.At(0).AsInt();
  const char* name = op > 0 && op < static_cast<int32_t>(std::size(kOpNames)) ? kOpNames[op] : "?";
  return std::string("omgateway: ") + name + " (" + std::to_string(op) + ")" +
         (user_.empty() ? "" : " user " + user_);
}

Value Gateway::Handle(const Value& r) {
  if (r.kind != Value::Kind::kArray || r.At(0).kind != Value::Kind::kInt)
    return Fail(Status::kBadRequest, "Malformed request");
  const auto op = static_cast<Op>(r.At(0).number);
  if (op == Op::kLogin) return Login(r);
  if (key_.empty() || r.At(1).AsText() != key_)
    return Fail(Status::kNoSession, "No OpenMail session");
  const std::string a2 = r.At(2).AsText(), a3 = r.At(3).AsText();
  switch (op) {
    case Op::kLogout:
      key_.clear();
      user_.clear();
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
      if (!store_.HasContainer(user_, a2))
        return Fail(Status::kNoContainer, "No such container: " + a2);
      Value list = Value::Array();
      for (const StoredMessage& m : store_.List(user_, a2)) list.items.push_back(Summary(m));
      return Ok(std::move(list));
    }
    case Op::kReadMessage: {
      StoredMessage m;
      if (!store_.Read(user_, a2, a3, &m)) return Fail(Status::kNoMessage, "No such message");
      if (!m.read) {
        m.read = true;
        if (!store_.Rewrite(user_, a2, m))
          return Fail(Status::kStoreFailed, "The store cannot be written");
      }
      Value v = Summary(m);
      for (auto* names : {&m.to, &m.cc, &m.bc}) v.items.push_back(TextArray(*names));
      v.items.push_back(Value::Text(m.body));
      v.items.push_back(TextArray(m.attachmentNames));
      v.items.push_back(Value::Text(m.received));
      v.items.push_back(Value::Int(m.ackRequested ? 1 : 0));
      return Ok(std::move(v));
    }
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
    case Op::kSearchDirectory: {
      const std::string key = Lower(a2);
      Value list = Value::Array();
      for (const DirectoryEntry& e : store_.Directory())
        if (key.empty() || Lower(e.name).find(key) != std::string::npos ||
            Lower(e.compact).find(key) != std::string::npos)
          list.items.push_back(
              Value::Array({Value::Text(e.name), Value::Text(e.type), Value::Text(e.compact)}));
      return Ok(std::move(list));
    }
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
    case Op::kLogin:
      break;
  }
  return Fail(Status::kBadRequest, "Unknown operation " + std::to_string(r.At(0).number));
}

// [LOGIN, "", user, password, server]: [key, full name, service level, user].
Value Gateway::Login(const Value& r) {
  const std::string user = r.At(2).AsText(), password = r.At(3).AsText(), server = r.At(4).AsText();
  if (!SafeComponent(server)) return Fail(Status::kNoServer, "No such OpenMail server: " + server);
  MailStore store;
  std::string reason;
  if (!MailStore::Open(root_ + "/" + server, &store, &reason))
    return Fail(Status::kNoServer, "No such OpenMail server: " + server);
  const UserRecord* u = store.FindUser(user);
  if (!u) return Fail(Status::kUnknownUser, "No such OpenMail user: " + user);
  if (password.size() > kMaxPassword)
    return Fail(Status::kPasswordTooLong,
                "OpenMail passwords may not exceed 8 characters in length");
  if (u->hash != "-") {
    if (password.empty())
      return Fail(Status::kPasswordRequired, "This account requires an OpenMail password");
    if (!CheckPassword(password, u->hash))
      return Fail(Status::kWrongPassword, "Incorrect OpenMail password - try again");
  }
  if (!store.EnsureContainers(user))
    return Fail(Status::kStoreFailed, "The store cannot be written");
  store_ = std::move(store);
  user_ = store_.FindUser(user)->name;
  key_ = NewKey();
  return Ok(Value::Array({Value::Text(key_), Value::Text(store_.FindUser(user_)->fullName),
                          Value::Int(1), Value::Text(user_)}));
}

Value Gateway::CheckName(const std::string& name) const {
  if (name.empty() || name.find_first_of(",;<>\n\t") != std::string::npos)
    return Value::Array(
        {Value::Int(static_cast<int32_t>(NameCheck::kInvalidFormat)), Value::Array()});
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
//  [[name, content]...], ack]: the id of the sender's copy.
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
  if (!OneOf(m.priority, {"urgent", "normal", "non-urgent"}))
    return Fail(Status::kBadAttribute, "Invalid message priority");
  if (!OneOf(m.sensitivity, {"personal", "private", "company", "confidential"}))
    return Fail(Status::kBadAttribute, "Invalid message sensitivity");
  if (!OneOf(m.importance, {"high", "normal", "low"}))
    return Fail(Status::kBadAttribute, "Invalid message importance");
  std::vector<StoredAttachment> attachments;
  for (const Value& a : r.At(10).items)
    attachments.push_back({SafeBaseName(a.At(0).AsText()), a.At(1).AsText()});
  m.sender = user_;
  m.created = clock_();
  if (hold) {
    m.read = true;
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
  for (const std::string& u : users) {
    StoredMessage copy = m;
    if (std::find(m.to.begin(), m.to.end(), u) == m.to.end() &&
        std::find(m.cc.begin(), m.cc.end(), u) == m.cc.end())
      copy.bc = {u};  // a blind recipient sees only itself among the blind ones
    else
      copy.bc.clear();
    copy.received = m.created;
    if (!store_.EnsureContainers(u) || !store_.Add(u, "In tray", &copy, attachments))
      return Fail(Status::kStoreFailed, "The store cannot be written");
  }
  StoredMessage sent = m;
  sent.read = true;
  if (!store_.Add(user_, "Out tray", &sent, attachments))
    return Fail(Status::kStoreFailed, "The store cannot be written");
  return Ok(Value::Text(sent.id));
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

// [SEARCH, key, container, field, value]: the summaries that match. Fields:
// "sender" and "keyword" (subject or body), parts of the text without regard
// to case; "status" "read" or "unread"; "date" "FROM,TO" on the creation date.
Value Gateway::Search(const Value& r) const {
  const std::string container = r.At(2).AsText(), field = r.At(3).AsText();
  const std::string value = Lower(r.At(4).AsText());
  if (!store_.HasContainer(user_, container))
    return Fail(Status::kNoContainer, "No such container: " + container);
  const size_t comma = value.find(',');
  const std::string from = value.substr(0, comma);
  const std::string to = comma == std::string::npos ? "" : value.substr(comma + 1);
  Value list = Value::Array();
  for (const StoredMessage& m : store_.List(user_, container)) {
    bool match = false;
    if (field == "sender")
      match = Lower(m.sender).find(value) != std::string::npos;
    else if (field == "keyword")
      match = Lower(m.subject).find(value) != std::string::npos ||
              Lower(m.body).find(value) != std::string::npos;
    else if (field == "status")
      match = (value == "read") == m.read;
    else if (field == "date")
      match = m.created.substr(0, 10) >= from && (to.empty() || m.created.substr(0, 10) <= to);
    else
      return Fail(Status::kBadRequest, "Unknown search field: " + field);
    if (match) list.items.push_back(Summary(m));
  }
  return Ok(std::move(list));
}

}  // namespace omgateway
