// One stored message (docs/formats/mail-store.md): "Key: value" header
// lines, a blank line, then the body. The reader takes damaged files as far
// as they go: unknown keys are skipped, an over-long file is refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace omgateway {

inline constexpr size_t kMaxMessageBytes = 8u << 20;

// A message's properties as its sender chose them, bits of one word (the
// client's MSG_FLAGS). The gateway honours auto-forward, auto-reply, list
// expansion and disclosure; the others travel with the message.
enum MessageFlag : int32_t {
  kAltRecipientAllowed = 1,
  kAutoForwardAllowed = 2,
  kAutoReplyAllowed = 4,
  kConversionProhibited = 8,
  kListExpansionAllowed = 16,
  kDiscloseRecipients = 32,
  kReturnContents = 64,
  kLossyConversionProhibited = 128,
  kReassignmentProhibited = 256,
};
inline constexpr int32_t kAllMessageFlags = 511;
// What a message without a word of its own has (one stored before the
// properties were kept, a request that names none).
inline constexpr int32_t kDefaultMessageFlags = kAltRecipientAllowed | kAutoForwardAllowed |
                                                kAutoReplyAllowed | kListExpansionAllowed |
                                                kDiscloseRecipients;

struct StoredAttachment {
  std::string name;  // a base name, never a path
  std::string content;
};

struct StoredMessage {
  std::string id;  // the file's number, 8 digits
  std::string sender;
  std::string subject;
  std::vector<std::string> to, cc, bc;
  std::string priority = "normal";
  std::string sensitivity = "company";
  std::string importance = "normal";
  std::string created;   // "YYYY-MM-DD HH:MM:SS", UTC
  std::string received;  // as created, for a delivered copy
  bool read = false;
  bool ackRequested = false;
  bool ackSent = false;                  // a delivered copy whose reading was acknowledged
  bool automatic = false;                // made by an auto-forward or auto-reply rule
  std::string deferred;                  // not delivered before this date ("" none)
  std::string expires;                   // leaves the recipients' In trays at this date
  std::string replyBy;                   // the date a reply is asked for, shown only
  int32_t flags = kDefaultMessageFlags;  // MessageFlag bits
  std::string origin;  // a delivered copy: "SENDER/ID" of the sender's Out tray copy
  // The sender's copy: the acknowledgements received, [user, date].
  std::vector<std::pair<std::string, std::string>> acks;
  std::vector<std::string> attachmentNames;  // contents live beside the file
  std::string body;
};

// The file's text; attachment contents are not part of it.
std::string FormatMessage(const StoredMessage& m);
// The message of a file's text; false for one that is empty or too large.
[[nodiscard]] bool ParseMessage(std::string_view text, StoredMessage* out);
// The base name of a file name from outside: what follows the last slash or
// backslash, "attachment" when nothing usable is left.
std::string SafeBaseName(std::string_view name);

}  // namespace omgateway
