// The gateway's operations over the mail store.
#include "gateway.h"

#include <ctime>
#include <optional>
#include <set>

#include "gateway_helpers.h"
#include "passwords.h"

namespace omgateway {
namespace {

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
  if (level_ == 0 && LimitedStoreRefuses(op, r))
    return Fail(Status::kLimited, "Operation not supported by limited OpenMail session");
  if (RefreshesContainers(op)) DeliverDue();
  if (std::optional<Value> refusal = DesignateRefusal(op, r)) return *refusal;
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

}  // namespace omgateway
