// Reader of the message catalogue file. Grammar, one entry per line:
//   line  := blank* ( '#' any* | number TAB text | (nothing) )
//   number:= decimal digits, 1..2147483647
//   text  := bytes up to the line end; "\n", "\t" and "\\" are escapes,
//            any other backslash stays as it is
// A carriage return before the line end is dropped. Texts longer than
// WQ_MSG_TEXT_MAX are cut there. A line of any other shape is rejected and
// counted; a later line of the same number replaces an earlier one.
#include <cstdint>
#include <string>

#include "host/texts.h"
#include "message_catalogue.h"

namespace host::catalogue {
namespace {

std::string Unescape(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) {
      const char next = raw[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
        ++i;
        continue;
      }
    }
    out += raw[i];
  }
  if (out.size() > WQ_MSG_TEXT_MAX) out.resize(WQ_MSG_TEXT_MAX);
  return out;
}

// One line without its end; true with the entry, false for a rejected line.
// Comment and empty lines give true with id 0.
bool ParseLine(std::string line, int32_t& id, std::string& text) {
  id = 0;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i == line.size() || line[i] == '#') return true;
  int64_t number = 0;
  const size_t start = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    number = number * 10 + (line[i] - '0');
    if (number > INT32_MAX) return false;
    ++i;
  }
  if (i == start || number == 0 || i == line.size() || line[i] != '\t') return false;
  id = static_cast<int32_t>(number);
  text = Unescape(line.substr(i + 1));
  return true;
}

}  // namespace

Catalogue ParseCatalogue(const std::string& text, int* rejected) {
  Catalogue catalogue;
  int bad = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    int32_t id;
    std::string message;
    if (!ParseLine(text.substr(pos, end - pos), id, message)) {
      ++bad;
    } else if (id != 0) {
      catalogue[id] = std::move(message);
    }
    pos = end + 1;
  }
  if (rejected) *rejected = bad;
  return catalogue;
}

}  // namespace host::catalogue
