// Sending and delivering messages, reading them and their acknowledgements,
// deferred messages and the automatic actions of the users who receive them.
#include <algorithm>
#include <optional>

#include "auto_rules.h"
#include "gateway.h"
#include "gateway_helpers.h"

namespace omgateway {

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

}  // namespace omgateway
