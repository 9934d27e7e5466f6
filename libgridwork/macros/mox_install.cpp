// The table of the spreadsheet's module headers and SSMoxInstall, which
// also loads the graphics inset's library so that its macro functions (the
// ones the module ssobject calls) are there as the sheet module starts.
#include "macros/mox_install.h"

#include "host/shlib.h"

namespace gridwork {

const void* const ss_mox_packages[SS_MOX_MODULE_COUNT] = {
#define SS_MODULE(module) &MOX_BIN_##module,
#include "macros/ss_modules.def"
#undef SS_MODULE
};

}  // namespace gridwork

extern "C" int32_t SSMoxInstall(void) {
  const int32_t refused = MoxInstallModule(SS_MOX_MODULE_COUNT, gridwork::ss_mox_packages);
  // Without the library objects keep their placeholders.
  if (WqLoadShlib(WQ_SHLIB_CHART, "") != nullptr) WqMoxInstallForShlib(WQ_SHLIB_CHART);
  return refused;
}
