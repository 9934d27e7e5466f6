// The library's one export: the host calls it once it has loaded the
// library, and it registers the inset's macro functions by name.
#include "chart_builtins.h"

extern "C" __attribute__((visibility("default"))) void WqShlibMoxInstall(void) {
  wqchart::InstallFileBuiltins();
  wqchart::InstallInsetBuiltins();
  wqchart::InstallChartBuiltins();
}
