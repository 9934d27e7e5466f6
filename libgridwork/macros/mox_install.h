// The spreadsheet's compiled macro modules and their installation into the
// host's interpreter. The headers MOX_BIN_<module> are compiled from
// macros/<module>.mox by moxc and carried in the library's data.
#pragma once

#include <cstdint>

#include "host/modules.h"

// One line of ss_modules.def a module: the count follows it.
enum : int32_t {
#define SS_MODULE(module) +1
  SS_MOX_MODULE_COUNT = 0
#include "macros/ss_modules.def"
};
#undef SS_MODULE

extern "C" {

#define SS_MODULE(module) extern const MoxModuleHeader MOX_BIN_##module;
#include "macros/ss_modules.def"
#undef SS_MODULE

// Installs the 14 modules: MoxInstallModule(14, ss_mox_packages), whose
// result it returns. Exported.
__attribute__((visibility("default"))) int32_t SSMoxInstall(void);

}  // extern "C"

namespace gridwork {

// The headers in installation order.
extern const void* const ss_mox_packages[SS_MOX_MODULE_COUNT];

}  // namespace gridwork
