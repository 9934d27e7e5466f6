// Automatic-action rules: their file and their conditions.
#include "auto_rules.h"

#include <algorithm>

namespace omgateway {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + OneLine(n);
  return out;
}

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t comma = text.find(", ", at);
    if (comma == std::string::npos) comma = text.size();
    if (comma > at) out.push_back(text.substr(at, comma - at));
    at = comma + 2;
  }
  return out;
}

}  // namespace

std::string FormatRule(const Rule& r) {
  std::string out;
  for (const std::string& f : r.fields) out += "Field: " + OneLine(f) + "\n";
  out += "Names: " + JoinNames(r.names) + "\n";
  for (const auto& c : r.conditions)
    out += "Condition: " + OneLine(c[0]) + "\t" + OneLine(c[1]) + "\t" + OneLine(c[2]) + "\n";
  return out + "\n" + r.text;
}

Rule ParseRule(const std::string& text) {
  Rule r;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) break;
    if (line.rfind("Field: ", 0) == 0) {
      r.fields.push_back(line.substr(7));
    } else if (line.rfind("Names: ", 0) == 0) {
      r.names = SplitNames(line.substr(7));
    } else if (line.rfind("Condition: ", 0) == 0) {
      std::array<std::string, 3> c;
      std::string rest = line.substr(11);
      for (size_t k = 0; k < 3; ++k) {
        const size_t tab = rest.find('\t');
        c[k] = rest.substr(0, tab);
        rest = tab == std::string::npos ? "" : rest.substr(tab + 1);
      }
      r.conditions.push_back(c);
    }
  }
  if (at < text.size()) r.text = text.substr(at);
  r.fields.resize(9);
  return r;
}

bool Meets(const StoredMessage& m, const Rule& rule) {
  if (rule.conditions.empty()) return false;
  for (const auto& c : rule.conditions) {
    const std::string type = Lower(c[0]), text = Lower(c[2]);
    auto has = [&](const std::string& field) {
      return Lower(field).find(text) != std::string::npos;
    };
    bool hit = false;
    if (type == "any")
      hit = true;
    else if (type == "sender")
      hit = has(m.sender);
    else if (type == "subject")
      hit = has(m.subject);
    else if (type == "body")
      hit = has(m.body);
    else if (type == "to")
      hit =
          std::any_of(m.to.begin(), m.to.end(), has) || std::any_of(m.cc.begin(), m.cc.end(), has);
    else if (type == "priority")
      hit = Lower(m.priority) == text;
    else if (type == "importance")
      hit = Lower(m.importance) == text;
    else if (type == "sensitivity")
      hit = Lower(m.sensitivity) == text;
    if (c[1] == "1") hit = !hit;
    if (!hit) return false;
  }
  return true;
}

}  // namespace omgateway
