// Fuzz target over the Java client link's frame reader: the input arrives
// in pieces as a connection delivers it; every whole frame taken off the
// front re-encodes to the bytes it came from, a frame still missing bytes
// leaves the buffer as it was, and a bad one is a count over the limit or a
// body that is no value.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../host/src/java/wire_frames.h"
#include "host/macro_values.h"

using host::java::FrameStatus;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  // The first byte picks the size of the pieces.
  const size_t piece = 1 + data[0] % 97;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string buffer;
  size_t consumed = 0;  // bytes of the input taken as whole frames
  for (size_t at = 0; at < input.size(); at += piece) {
    buffer.append(input, at, piece);
    for (;;) {
      const std::string before = buffer;
      MoxData value = 0;
      std::string why;
      const FrameStatus status = host::java::TakeFrame(&buffer, &value, &why);
      if (status == FrameStatus::kNeedMore) {
        if (buffer != before) std::abort();
        break;
      }
      if (status == FrameStatus::kBad) {
        if (why.empty() || value != 0) std::abort();
        return 0;  // the link closes the connection here
      }
      const size_t taken = before.size() - buffer.size();
      if (value == 0 || taken < 4 || before.compare(taken, std::string::npos, buffer) != 0 ||
          input.compare(consumed, taken, before, 0, taken) != 0)
        std::abort();
      if (host::java::EncodeFrame(value) != before.substr(0, taken)) std::abort();
      consumed += taken;
      WqFreeData(value);
    }
  }
  if (consumed + buffer.size() != input.size()) std::abort();
  return 0;
}
