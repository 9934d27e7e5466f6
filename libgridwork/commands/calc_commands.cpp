// Calculation commands: recalculating a range (SSMoxRangeCalc), with its
// cells first made obsolete when asked, so that every formula of the range
// is computed afresh.
#include "commands/command_table.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/eval/evaluator.h"
#include "formula/eval/fp_recovery.h"
#include "formula/recalc/recalc.h"
#include "host/macro_values.h"
#include "model/messages/macro_errors.h"
#include "model/range_walks.h"
#include "model/ss_context.h"
#include "state/context_flags.h"

namespace gridwork {

void SSMoxRangeCalc(SSContext* ctx, MoxData text, MoxData markObsolete) {
  const char* range = WqIsString(text) ? WqStrPtrFromDataPtr(text) : "";
  if (const int32_t message = VfyPrompt(ctx, 1, range, 0); message != 0)
    SSMoxAbort(ctx, message, range, nullptr);
  SSRange r{};
  PrsArea(ctx, range, &r);
  if (WqIntFromDataPtr(markObsolete) != 0)
    RngAction(
        ctx, &r,
        [](SSContext* c, uint32_t id, SSCoord* at, void*) { return ObsTag(c, id, at, nullptr); },
        nullptr);
  const SSFpCalcArm armed(ctx);  // one recovery point for all the range's cells
  RngCalc(ctx, &r, nullptr);
  SetDocFlag(ctx, docflag::kRedisplayPending);
}

namespace cmdentry {
MoxData SSMoxRangeCalc(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxRangeCalc(ctx, args[1], args[2]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
