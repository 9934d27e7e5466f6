// The scratch arrays and the tidying before a save (save_tidy.h).
#include "files/save_tidy.h"

#include "formula/recalc/recalc.h"
#include "formula/recalc/timer_list.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

// Keeps a go-to history array and three calculation arrays in the document's handle slots and
// rebuilds them before a save. The history handle stands for the whole set: while it is zero,
// DelTemps does nothing, and while it is nonzero, CrtTemps drops the old arrays before making new
// ones. SaveMem recalculates first if asked, then clears the timed attributes and renews the set.
void SaveMem(SSContext* ctx, int recalc) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return;
  if (recalc && (g->options & docopt::kCalcBeforeSave) != 0 && g->calcMode == 1 &&
      g->calcOrder == 0)
    ReCalc(ctx);
  SSClearTimedAttrs(ctx);
  DelTemps(ctx);
  CrtTemps(ctx);
}

void DelTemps(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || g->handles[handle::kGotoHistory] == 0) return;
  KillArray(ctx, static_cast<uint32_t>(g->handles[handle::kGotoHistory]));
  g->handles[handle::kGotoHistory] = 0;
  // These slots keep their old numbers; the zeroed history handle stops a second call from killing
  // them again.
  for (int slot = handle::kCalcTemps; slot < handle::kCalcTemps + 3; ++slot)
    KillArray(ctx, static_cast<uint32_t>(g->handles[slot]));
  ctx->whatIf.nesting = 0;
}

void CrtTemps(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return;
  if (g->handles[handle::kGotoHistory] != 0) DelTemps(ctx);
  g->handles[handle::kGotoHistory] = static_cast<int32_t>(xMakeArray(ctx, 52, 0, 20, 9, 0));
  const int32_t sizes[3] = {20, 8, 4};
  for (int k = 0; k < 3; ++k)
    g->handles[handle::kCalcTemps + k] =
        static_cast<int32_t>(xMakeArray(ctx, sizes[k], 0, 256, 256, 0));
  g->gotoPosition = -1;
  ctx->whatIf.currentSlot = -1;
  ctx->whatIf.goalIndex = -1;
  ctx->whatIf.nesting = 0;
}

}  // namespace gridwork
