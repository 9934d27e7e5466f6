// What the command layer offers the macro side: the numbers of the macros of
// the module "ss_syms" (its local numbers shifted by the module's start in
// the host's table, asked once and kept for the process), and the math-error
// callback that a macro library defines for the sheet of the current task.
#include <atomic>

#include "commands/mox_neighbours.h"
#include "commands/support_services.h"
#include "formula/eval/fp_recovery.h"
#include "host/modules.h"
#include "host/tasks.h"
#include "model/instance_registry.h"

namespace gridwork {
namespace {

// 0 until the host names a start: a module installed after a first call
// is still found.
std::atomic<int32_t> SSMoxModuleStartInd{0};

}  // namespace

int32_t SSMoxMacroId(SSContext*, int32_t local) {
  int32_t start = SSMoxModuleStartInd.load(std::memory_order_relaxed);
  if (start == 0) {
    start = MoxGetModuleStartInd("ss_syms");
    SSMoxModuleStartInd.store(start, std::memory_order_relaxed);
  }
  return local + start;
}

}  // namespace gridwork

extern "C" void WqSSDefineMathErr(gridwork::SSMathErrCallback callback) {
  if (gridwork::SSContext* ctx = WqGetSSTaskInfo(DezoTopPidFromPid(THIMpid)))
    gridwork::WqSSSetMathErr(ctx, callback);
}
