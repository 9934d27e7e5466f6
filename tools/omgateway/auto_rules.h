// The automatic actions of a user (auto-forward, auto-reply) as the store
// keeps them (docs/formats/mail-store.md), and the test a delivered message
// meets: the record's plain fields, the names it goes to, its conditions
// [type, reverse, text] and, for a reply, its text.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "message_file.h"

namespace omgateway {

struct Rule {
  std::vector<std::string> fields;  // the record's first nine fields
  std::vector<std::string> names;   // forward: to; reply: the further recipients
  std::vector<std::array<std::string, 3>> conditions;
  std::string text;
};

// The file's text; values are kept to one line each.
std::string FormatRule(const Rule& r);
// The rule of a file's text, damaged lines skipped; always nine fields.
Rule ParseRule(const std::string& text);
// Whether the message meets every condition: a part of the sender, subject,
// body or a recipient (without regard to case), or an attribute word; "any"
// always. A reversed condition holds when its test fails; no condition, no match.
bool Meets(const StoredMessage& m, const Rule& rule);

}  // namespace omgateway
