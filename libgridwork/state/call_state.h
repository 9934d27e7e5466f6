// What the worksheet functions that reach beyond their arguments keep in the
// sheet context: the record of the last failed macro function call, the
// depth of macro calls from formulas, the chart-sent flag of the graph
// pseudo-function and the chart the engine was last found to lack, and the
// real-time requests waiting to be sent.
//
// Zero-filled with the context. The two macro values belong to the context's
// owner task and are freed when the document is released.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSCallState {
  MoxData callError;   // [cell address, function name, error element 1, element 0]
  int32_t macroDepth;  // macro functions called from formulas, in progress
  int32_t chartSent;   // MRV_GRAPH sent a chart group (the chart code clears it)
  uint32_t chartLost;  // the chart last told "Chart not found", until the engine has it again
  MoxData rtPending;   // requests for "ss_rt_register_all$"; 0 when none waits
};

}  // namespace gridwork
