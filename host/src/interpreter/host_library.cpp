// The host's own macro modules, compiled from host/macros/ into this
// library's data.
#include "module_table.h"

extern "C" {
extern const MoxModuleHeader MOX_BIN_suitelib;
}

namespace host::interp {

std::span<const MoxModuleHeader* const> HostLibraryModules() {
  static const MoxModuleHeader* const kModules[] = {&MOX_BIN_suitelib};
  return kModules;
}

}  // namespace host::interp
