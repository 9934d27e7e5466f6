// The table of the spreadsheet's module headers and SSMoxInstall.
#include "macros/mox_install.h"

namespace gridwork {

const void* const ss_mox_packages[SS_MOX_MODULE_COUNT] = {
#define SS_MODULE(module) &MOX_BIN_##module,
#include "macros/ss_modules.def"
#undef SS_MODULE
};

}  // namespace gridwork

extern "C" int32_t SSMoxInstall(void) {
  return MoxInstallModule(SS_MOX_MODULE_COUNT, gridwork::ss_mox_packages);
}
