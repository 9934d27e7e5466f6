// Fuzz target over the dialog resource reader: the input is a resource's text, read with two
// texts for its "%N" places.
#include <cstdint>
#include <string>
#include <vector>

#include "host/testing/dialogs_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const std::vector<std::string> args{"first", "%1 and %2"};
  std::string error;
  (void)hosttest::ReadDialogResourceText(text, args, &error);
  return 0;
}
