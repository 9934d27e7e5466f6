// Stand-ins of the spreadsheet macro library's procedures that other modules
// call by name, for tests that run without a sheet to take their commands:
// each takes its arguments and returns null, so that tests see the call in
// the recorder.
#pragma once

#include "host/testing/interpreter_testing.h"

namespace gwtest {

// "ss_set_local_dbl_click_callback@", which the OLAP bodies of KD_DIMNM and
// KD_SUBNM call to give the calling cell its double-click action, and the
// load-cell action's query and setter of the bodies of KD_DBR and KD_DBRS.
inline void RegisterSslibStandIns() {
  for (const char* name : {"ss_set_local_dbl_click_callback@", "ss_get_local_load_cell_callback@",
                           "ss_set_local_load_cell_callback@"})
    hosttest::RegisterMoxFunction(name, [](std::span<const MoxData>) -> MoxData { return 0; });
}

}  // namespace gwtest
