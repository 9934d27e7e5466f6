// The editing session. Least bodies until the edit line lands: a window's
// edit line has no window of its own, so there is nothing to rewrite (the
// request is taken), and there is no open edit, so nothing is opened,
// routed or loaded.
#include "interaction/edit_session.h"

#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

void PostFrd(SSContext* ctx, int) {
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh, false);
}
__attribute__((weak)) int EditOn(SSContext*, int) { return 0; }
__attribute__((weak)) int HandleEditKeys(SSContext*, SSLineEditor*, int32_t) { return 0; }
__attribute__((weak)) void LoadEditLine(SSContext*, SSLineEditor*, const char*) {}
__attribute__((weak)) int OpClKey(SSContext*, int32_t) { return 0; }

}  // namespace gridwork
