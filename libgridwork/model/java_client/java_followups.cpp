// Least bodies (weak, so that the real service wins once it lands) of the Java client's follow-ups
// (see java_followups.h).
#include "model/java_client/java_followups.h"

#include "host/notices.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

__attribute__((weak)) void SSJVSmallHammer(SSContext* /*ctx*/) {}
__attribute__((weak)) void SSJVBigHammer(SSContext* /*ctx*/, int /*full*/, const char* /*text*/) {}
__attribute__((weak)) void SSJVReportObjects(SSContext* /*ctx*/) {}
__attribute__((weak)) void SSJVSetCurview(SSContext* /*ctx*/) {}
__attribute__((weak)) void SSJVNotifier(SSContext* ctx, int32_t code, MoxData data) {
  if (ssInJavaMode(ctx))
    WqJavaNotifier(ctx->curWin->hostWindow, code, data);
  else
    WqFreeData(data);
}
__attribute__((weak)) int SSJVSelectionNotifyOn(SSContext* ctx) { return ssInJavaMode(ctx); }

}  // namespace gridwork
