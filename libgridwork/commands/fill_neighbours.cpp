// Least bodies (weak, the real service wins once it lands) of the services
// the fill command calls: range protection and sheet locks.
#include "commands/mox_errors.h"
#include "commands/mox_neighbours.h"
#include "display/messages.h"
#include "host/texts.h"
#include "model/sheet_utils.h"

namespace gridwork {

__attribute__((weak)) int ssCheckRngForSheetLock(SSContext* ctx, const SSRange* range) {
  return ssCheckSheetLocked(ctx, range->firstSheet) || ssCheckSheetLocked(ctx, range->lastSheet)
             ? 1
             : 0;
}

__attribute__((weak)) void ssMoxThrowSheetLockError(SSContext* ctx, int /*sheet*/) {
  SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Sheet is locked"));
}

__attribute__((weak)) int GetRangeProtection(SSContext* ctx, const SSRange* range,
                                             int32_t message) {
  const int protection = ssRangeProtected(ctx, range) ? 1 : 0;
  if (protection != 0 && message != 0) bellmsg(ctx, static_cast<unsigned>(message));
  return protection;
}

__attribute__((weak)) int WarnOverPut(SSContext* /*ctx*/) { return 0; }

}  // namespace gridwork
