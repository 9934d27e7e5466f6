// Reading and writing stored messages.
#include "message_file.h"

namespace omgateway {
namespace {

// Turns a StoredMessage into its file text and back. FormatMessage sends header values through one
// line writer that blanks out line breaks, so a value can neither start a header of its own nor
// end the header block early. ParseMessage cuts at line ends up to the first empty line, fills a
// fresh message key by key and takes the rest as the body. Optional lines left out in writing come
// back as the struct's initial values. Attachment names pass through SafeBaseName in both
// directions.
std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Blanks around a part are trimmed and empty parts dropped: "ann, , bob" gives two names, an empty
// value an empty list.
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    // The last part ends at text.size(), which puts at one past it and ends the loop.
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view part = text.substr(at, comma - at);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) out.emplace_back(part);
    at = comma + 1;
  }
  return out;
}

// Header values are one line: line breaks from outside become blanks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// A damaged word keeps the default rather than a guess.
int32_t ParseFlags(const std::string& text) {
  // Three digits at most keep std::stoi from throwing. "37" is kept; "600" is above 511 and gives
  // the default.
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return kDefaultMessageFlags;
  const int32_t n = std::stoi(text);
  return n <= kAllMessageFlags ? n : kDefaultMessageFlags;
}

}  // namespace

std::string FormatMessage(const StoredMessage& m) {
  std::string out;
  auto line = [&](const char* key, const std::string& value) {
    out += key;
    out += ": ";
    out += OneLine(value);
    out += '\n';
  };
  line("Sender", m.sender);
  line("Subject", m.subject);
  line("To", Join(m.to));
  line("Cc", Join(m.cc));
  line("Bc", Join(m.bc));
  line("Priority", m.priority);
  line("Sensitivity", m.sensitivity);
  line("Importance", m.importance);
  line("Created", m.created);
  line("Received", m.received);
  line("Read", m.read ? "1" : "0");
  line("Ack-Requested", m.ackRequested ? "1" : "0");
  // Lines only a message that needs them carries.
  auto optional = [&](const char* key, const std::string& value) {
    if (!value.empty()) line(key, value);
  };
  optional("Ack-Sent", m.ackSent ? "1" : "");
  optional("Auto", m.automatic ? "1" : "");
  optional("Deferred", m.deferred);
  optional("Expires", m.expires);
  optional("Reply-By", m.replyBy);
  optional("Origin", m.origin);
  // The default word is 1 + 2 + 4 + 16 + 32 = 55 and gets no line. A word of 0 differs from it and
  // is written as "0".
  optional("Properties", m.flags == kDefaultMessageFlags ? "" : std::to_string(m.flags));
  // The reader cuts at the first blank, so the date keeps the blank before its time.
  for (const auto& [user, date] : m.acks) line("Ack", user + " " + date);
  for (const std::string& a : m.attachmentNames) line("Attachment", SafeBaseName(a));
  out += '\n';
  out += m.body;
  return out;
}

bool ParseMessage(std::string_view text, StoredMessage* out) {
  // On refusal *out stays untouched, since the message is built in a local first.
  if (text.empty() || text.size() > kMaxMessageBytes) return false;
  StoredMessage m;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    // Stepping past the line end before the test for an empty line leaves at on the body's first
    // byte.
    at = end + 1;
    if (line.empty()) break;
    const size_t colon = line.find(": ");
    if (colon == std::string_view::npos) continue;  // a damaged line drops itself
    const std::string_view key = line.substr(0, colon);
    const std::string value(line.substr(colon + 2));
    if (key == "Sender")
      m.sender = value;
    else if (key == "Subject")
      m.subject = value;
    else if (key == "To")
      m.to = Split(value);
    else if (key == "Cc")
      m.cc = Split(value);
    else if (key == "Bc")
      m.bc = Split(value);
    else if (key == "Priority")
      m.priority = value;
    else if (key == "Sensitivity")
      m.sensitivity = value;
    else if (key == "Importance")
      m.importance = value;
    else if (key == "Created")
      m.created = value;
    else if (key == "Received")
      m.received = value;
    else if (key == "Read")
      m.read = value == "1";
    else if (key == "Ack-Requested")
      m.ackRequested = value == "1";
    else if (key == "Ack-Sent")
      m.ackSent = value == "1";
    else if (key == "Auto")
      m.automatic = value == "1";
    else if (key == "Deferred")
      m.deferred = value;
    else if (key == "Expires")
      m.expires = value;
    else if (key == "Reply-By")
      m.replyBy = value;
    else if (key == "Origin")
      m.origin = value;
    else if (key == "Properties")
      m.flags = ParseFlags(value);
    else if (key == "Ack" && value.find(' ') != std::string::npos)
      m.acks.emplace_back(value.substr(0, value.find(' ')), value.substr(value.find(' ') + 1));
    else if (key == "Attachment")
      m.attachmentNames.push_back(SafeBaseName(value));
  }
  // A last header without a line break leaves at one past the end, where substr would throw.
  if (at < text.size()) m.body = std::string(text.substr(at));
  *out = std::move(m);
  return true;
}

std::string SafeBaseName(std::string_view name) {
  // Both separators count on every platform: "C:\docs\a.txt" gives "a.txt", and "docs/" gives
  // "attachment".
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string out;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
  // Tested after control characters are dropped, so a name that shrinks to ".." is caught too.
  if (out.empty() || out == "." || out == "..") return "attachment";
  return out;
}

}  // namespace omgateway
