// The table of the spreadsheet's module headers and SSMoxInstall, which
// also makes the graphics inset's library's macro functions (the ones the
// module ssobject calls) reachable: the library is loaded the first time a
// name is called that nothing installed holds, so a run that draws no
// picture never loads it.
#include "macros/mox_install.h"

#include "host/modules.h"
#include "host/shlib.h"

namespace gridwork {

const void* const ss_mox_packages[SS_MOX_MODULE_COUNT] = {
#define SS_MODULE(module) &MOX_BIN_##module,
#include "macros/ss_modules.def"
#undef SS_MODULE
};

}  // namespace gridwork

namespace {

// Without the library objects keep their placeholders.
void InstallChartLibrary() {
  if (WqLoadShlib(WQ_SHLIB_CHART, "") != nullptr) WqMoxInstallForShlib(WQ_SHLIB_CHART);
}

}  // namespace

extern "C" int32_t SSMoxInstall(void) {
  const int32_t refused = MoxInstallModule(SS_MOX_MODULE_COUNT, gridwork::ss_mox_packages);
  MoxInstallOnDemand(&InstallChartLibrary);
  return refused;
}
