// What the command layer offers the macro side: the math-error callback that
// a macro library defines for the sheet of the current task.
#include "commands/support_services.h"
#include "formula/eval/fp_recovery.h"
#include "host/tasks.h"
#include "model/instance_registry.h"

extern "C" void WqSSDefineMathErr(gridwork::SSMathErrCallback callback) {
  if (gridwork::SSContext* ctx = WqGetSSTaskInfo(DezoTopPidFromPid(THIMpid)))
    gridwork::WqSSSetMathErr(ctx, callback);
}
