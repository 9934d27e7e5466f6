// The response of a URL fetch as the macros see it (URL_RESPONSE_: code,
// phrase, header lines, data), and the reader of the header lines a server
// sends, one at a time as they arrive. A status line ("HTTP/1.1 404 Not
// Found", "HTTP/2 200") starts a response of its own, so after redirects the
// headers are the last response's; header lines lose their line end and
// empty lines are dropped. The reader keeps at most kMostHeaderLines lines
// of at most kMostHeaderBytes bytes each; the rest is passed over.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host::files {

struct UrlResponse {
  int code = 0;
  std::string phrase;
  std::vector<std::string> headers;
  std::string data;
};

constexpr size_t kMostHeaderLines = 200;
constexpr size_t kMostHeaderBytes = 8192;

// Takes one header line as received (its line end included or not).
void TakeHeaderLine(UrlResponse& response, const char* line, size_t size);

}  // namespace host::files
