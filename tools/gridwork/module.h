// The spreadsheet module as the suite loads it: libgridwork.so opened at run
// time, its export table asked for with SSGetExportTable, and only the
// entries of that table used.
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"
#include "host/tasks.h"

namespace launcher {

struct GridworkModule {
  void (*SSruzudid)(int argc, char** argv) = nullptr;
  int32_t (*SSCreateSSX)(TaskId task, int32_t main) = nullptr;
  int32_t (*SSFreeSSXbyUID)(int32_t uid) = nullptr;
  int (*SSXReadFile)(int32_t uid, const char* path, const char* displayName) = nullptr;
  MoxData (*MoxbSSCall)(MoxData args) = nullptr;
  int (*ssRenderAssociatedGraphic)(void* target, MoxData args, void* extra) = nullptr;
  int (*ssMeasureInsetObject)(MoxData args, MoxData* units, MoxData* size) = nullptr;
};

// The start of every road: the fonts of this build's installation folder
// unless the environment names one (WQ_INSTALL_DIR, read by the host as it
// starts), the host started for the launcher, the module loaded and its
// entries bound. The launcher's task, or 0 with the reason printed.
TaskId StartGridwork(GridworkModule* module);

// The module loaded last, for the macro builtin that reaches it.
const GridworkModule& Gridwork();

}  // namespace launcher
