// Tasks of the suite's applications started by type: the entry of the type
// is found among the suite libraries the host knows, and the task gets the
// argument vector as it is (a path stays one argument).
#include "host/suite_libs.h"
#include "host/tasks.h"

extern "C" HOST_API TaskId ACpproc(int16_t appType, int argc, const char* const* argv) {
  if (appType != WQ_APP_SPREADSHEET || argc < 0 || (argc > 0 && argv == nullptr)) return 0;
  auto* entry = reinterpret_cast<WqTaskEntry>(WqFindSuiteExport("SSruzudid"));
  if (entry == nullptr) return 0;
  return WqStartTask("spreadsheet", entry, argc, argv, appType);
}
