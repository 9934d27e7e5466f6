// Fuzz target over the host's reader of the buffer form of macro values: a
// buffer that reads writes back to the same bytes, and nothing is left behind.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/macro_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const MoxData value = MoxReadDataFromBuffer(data, static_cast<int32_t>(size));
  if (value == 0) return 0;
  int32_t length = 0;
  void* again = MoxWriteDataToBuf(value, &length);
  if (!again || static_cast<size_t>(length) != size || std::memcmp(again, data, size) != 0)
    std::abort();
  MoxDestroyDataBuf(again);
  WqFreeData(value);
  return 0;
}
