// The small pieces the gateway's operations share (gateway*.cpp).
#pragma once

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "gateway.h"

namespace omgateway {

using mailwire::Value;

inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

inline Value Fail(Status s, const std::string& text) { return Reply(s, Value::Text(text)); }
inline Value Ok(Value v = Value()) { return Reply(Status::kOk, std::move(v)); }

inline std::vector<std::string> Names(const Value& v) {
  std::vector<std::string> out;
  if (v.kind == Value::Kind::kText && !v.text.empty()) out.push_back(v.text);
  for (const Value& item : v.items)
    if (!item.AsText().empty()) out.push_back(item.AsText());
  return out;
}

inline Value TextArray(const std::vector<std::string>& texts) {
  Value a = Value::Array();
  for (const std::string& t : texts) a.items.push_back(Value::Text(t));
  return a;
}

inline bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

inline std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

inline const char* RuleFile(const std::string& kind) {
  if (kind == "forward") return "auto-forward";
  if (kind == "reply") return "auto-reply";
  return nullptr;
}

inline std::string EventLine(Event e, const std::string& data) {
  return std::to_string(static_cast<int32_t>(e)) + "\t" + OneLine(data);
}

inline bool Within(const std::string& now, const std::string& start, const std::string& end) {
  return (start.empty() || now >= start) && (end.empty() || now <= end);
}

}  // namespace omgateway
