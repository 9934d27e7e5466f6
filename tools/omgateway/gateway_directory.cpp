// The directory: names checked and resolved to users, entries changed, and
// the searches of the directory and of a container's messages.
#include <algorithm>
#include <chrono>
#include <optional>
#include <set>

#include "gateway.h"
#include "gateway_helpers.h"
#include "passwords.h"

namespace omgateway {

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
  if (!MayDo(Right::kDirectory) || hash.empty() || password.empty() ||
      !CheckPassword(password, hash) || store_.FindUser(name))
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
