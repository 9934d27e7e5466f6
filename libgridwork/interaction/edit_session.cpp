// The editing session. Least body until the edit line lands: a window's
// edit line has no window of its own, so there is nothing to rewrite; the
// request is taken.
#include "interaction/edit_session.h"

#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

void PostFrd(SSContext* ctx, int) {
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh, false);
}

}  // namespace gridwork
