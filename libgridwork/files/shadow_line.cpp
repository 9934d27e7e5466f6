// Taking a shadow-name line of the native file apart (shadow_line.h).
#include "files/shadow_line.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace gridwork {
namespace {

// Splits a shadow-name line into fields by searching for its fixed markers from left to right.
// ssReadShadowLine carries one position through the calls to Between, and each closing marker
// serves as the opening marker of the next field. The fields gather in a local record, so a failed
// line leaves the caller's record untouched.
constexpr std::string_view kHead = "Shadow Name, Spreadsheet: ~";
constexpr std::string_view kDocId = "~ DocId: ";
constexpr std::string_view kName = " Name: .";
constexpr std::string_view kAlias = ". Alias: .";
constexpr std::string_view kCoordinate = ". Coordinate: ";
constexpr std::string_view kUseExt = " UseExtAttrs: ";

// The text between the marker found at or after `from` and the next marker;
// `from` moves past the second one.
bool Between(std::string_view line, size_t* from, std::string_view open, std::string_view close,
             std::string* out) {
  const size_t a = line.find(open, *from);
  if (a == std::string_view::npos) return false;
  const size_t start = a + open.size();
  const size_t b = line.find(close, start);
  // The position is left at the start of this marker, not after it, so the next call can find it
  // again. With path "a.x" the field starts at 27 and the position becomes 30.
  if (b == std::string_view::npos) return false;
  out->assign(line.substr(start, b - start));
  *from = b;
  return true;
}

bool Number(const std::string& text, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // No digits means failure, but text after the digits is ignored.
  if (end == text.c_str()) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

bool ssReadShadowLine(const std::string& text, SSShadowLine* out) {
  const std::string_view line(text);
  if (line.substr(0, kHead.size()) != kHead) return false;
  SSShadowLine r;
  size_t at = 0;
  std::string id;
  if (!Between(line, &at, kHead, kDocId, &r.path) || !Between(line, &at, kDocId, kName, &id) ||
      !Number(id, &r.docId) || !Between(line, &at, kName, kAlias, &r.source) ||
      !Between(line, &at, kAlias, kCoordinate, &r.alias) ||
      !Between(line, &at, kCoordinate, kUseExt, &r.coordinate))
    return false;
  const std::string rest(line.substr(at + kUseExt.size()));
  if (!Number(rest, &r.useExtAttrs) || r.coordinate.empty() ||
      r.coordinate.find(' ') != std::string::npos)
    return false;
  *out = std::move(r);
  return true;
}

}  // namespace gridwork
