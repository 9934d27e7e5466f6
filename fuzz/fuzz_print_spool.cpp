// Fuzz target over the print service's reader of the print stream: the
// input is a spool file, read back into pages and written as PostScript.
#include <cstdint>
#include <string>

#include "host/testing/print_testing.h"
#include "runtime/font_metrics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string install = std::string(GW_BINARY_DIR) + "/install";
  static const bool started = (DezoMorvexDir = install.data(), true);
  (void)started;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)hosttest::ReadPrintSpoolBytes(bytes);
  bool complete = false;
  (void)hosttest::PrintSpoolAsPostScript(bytes, &complete);
  return 0;
}
