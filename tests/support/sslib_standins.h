// Stand-ins of the spreadsheet macro library's procedures that other modules
// call by name, for tests that run without a sheet to take their commands:
// each takes its arguments and returns null, so that tests see the call in
// the recorder.
#pragma once

#include "host/testing/interpreter_testing.h"

namespace gwtest {

// "ss_set_local_dbl_click_callback@", which the OLAP bodies of KD_DIMNM and
// KD_SUBNM call to give the calling cell its double-click action.
inline void RegisterSslibStandIns() {
  hosttest::RegisterMoxFunction("ss_set_local_dbl_click_callback@",
                                [](std::span<const MoxData>) -> MoxData { return 0; });
}

}  // namespace gwtest
