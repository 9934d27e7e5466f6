// Reading the status and header lines of a URL's response.
#include "url_response.h"

#include <cctype>

namespace host::files {
namespace {

bool IsStatusLine(const std::string& line) {
  return line.size() >= 5 && line.compare(0, 5, "HTTP/") == 0;
}

// "HTTP/<version> <code>[ <phrase>]": a code of three digits from 100, or none.
void TakeStatus(UrlResponse& response, const std::string& line) {
  // Cleared before parsing, data included, so a malformed status line leaves code 0 rather than
  // the previous response's.
  response = UrlResponse{};
  size_t at = line.find(' ');
  if (at == std::string::npos) return;
  while (at < line.size() && line[at] == ' ') ++at;
  int code = 0, digits = 0;
  // Takes up to four digits, so "2000" is seen as too long and refused below, and code stays
  // small.
  while (at < line.size() && digits < 4 && std::isdigit(static_cast<unsigned char>(line[at]))) {
    code = code * 10 + (line[at++] - '0');
    ++digits;
  }
  if (digits != 3 || code < 100 || (at < line.size() && line[at] != ' ')) return;
  response.code = code;
  while (at < line.size() && line[at] == ' ') ++at;
  // For "HTTP/2 200" at equals the line's size here, and substr gives an empty phrase.
  response.phrase = line.substr(at);
}

}  // namespace

void TakeHeaderLine(UrlResponse& response, const char* text, size_t size) {
  std::string line(text, size);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // Tested before the limits below, so a new response is recognised even when the previous one
  // filled the header list.
  if (IsStatusLine(line)) {
    TakeStatus(response, line);
    return;
  }
  if (line.empty() || line.size() > kMostHeaderBytes || response.headers.size() >= kMostHeaderLines)
    return;
  response.headers.push_back(std::move(line));
}

}  // namespace host::files
