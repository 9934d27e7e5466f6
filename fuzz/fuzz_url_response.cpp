// Fuzz target over the reader of a URL response's header lines: the input
// is cut into lines as a server sends them; the reader keeps within its
// limits, a kept code has three digits, and no kept line is empty or ends
// in a line break.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../host/src/files/url_response.h"

using host::files::UrlResponse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UrlResponse response;
  const char* text = reinterpret_cast<const char*>(data);
  size_t start = 0;
  for (size_t k = 0; k <= size; ++k) {
    if (k < size && text[k] != '\n') continue;
    host::files::TakeHeaderLine(response, text + start, k - start + (k < size ? 1 : 0));
    start = k + 1;
  }
  if (response.headers.size() > host::files::kMostHeaderLines) std::abort();
  if (response.code != 0 && (response.code < 100 || response.code > 999)) std::abort();
  for (const std::string& line : response.headers)
    if (line.empty() || line.size() > host::files::kMostHeaderBytes || line.back() == '\n' ||
        line.back() == '\r')
      std::abort();
  return 0;
}
