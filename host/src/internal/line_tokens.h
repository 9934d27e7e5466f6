// The words of one line of the host's data files (dialog resources, menu
// files): blanks part them, a double-quoted text is one word (a backslash
// takes the next character as it is), and "#" outside a text ends the line.
#pragma once

#include <cctype>
#include <string>
#include <vector>

namespace host::internal {

struct Token {
  std::string text;
  bool quoted = false;
};

// False when a quoted text is not closed on the line.
inline bool Tokenize(const std::string& line, std::vector<Token>* out) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token t{"", true};
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        t.text += line[i];
      }
      if (i >= line.size()) return false;
      ++i;
      out->push_back(t);
    } else {
      Token t;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        t.text += line[i++];
      out->push_back(t);
    }
  }
  return true;
}

}  // namespace host::internal
