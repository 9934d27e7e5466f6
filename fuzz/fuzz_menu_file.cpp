// Fuzz target over the menu file reader: the input is a menu file's text.
#include <cstdint>
#include <string>

#include "host/testing/x11_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)hosttest::ReadMenuFileText(text, &error);
  return 0;
}
