// Fuzz target over what the host's feed connector reads from a feed server:
// the lines of the feed wire format and the PUT messages among them. A line
// that decodes encodes back to itself.
#include "host/feed_wire.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  while (at <= input.size()) {
    const size_t nl = input.find('\n', at);
    const std::string line =
        input.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    std::vector<std::string> fields;
    if (hostfeed::DecodeLine(line, &fields)) {
      std::string encoded = hostfeed::EncodeLine(fields);
      encoded.pop_back();  // the newline
      std::vector<std::string> again;
      if (!hostfeed::DecodeLine(encoded, &again) || again != fields) std::abort();
      hostfeed::FeedPut put;
      if (hostfeed::ParsePut(fields, &put)) (void)hostfeed::EncodeValue(put.value);
    }
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return 0;
}
