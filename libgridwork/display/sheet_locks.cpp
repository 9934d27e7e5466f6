// Sheet locks (sheet_locks.h).
#include "display/sheet_locks.h"

#include <string>

#include "formula/compiler/ref_text.h"
#include "formula/range_lists.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/messages.h"
#include "model/plate_record.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// Passed both to the pending macro error and to the abort, so a macro sees the same number on
// either path.
constexpr int32_t kLockErrorNumber = 1;

// The sheet's letters are put in after translation, at the first %s of the translated wording. A
// wording without %s is returned unchanged, and -1 takes the text that names no sheet.
std::string LockText(SSContext* ctx, int sheet) {
  if (sheet == -1) return XLT("Sheet is locked\n");
  std::string text = XLT("Sheet %s is locked\n");
  if (const size_t at = text.find("%s"); at != std::string::npos)
    text.replace(at, 2, getplatestr(ctx, static_cast<int16_t>(sheet), true));
  return text;
}

}  // namespace

int isSheetLocked(SSContext* ctx, int sheet) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g || !g->sheets || sheet < 0 || sheet >= g->sheetCount) return 0;
  return (g->sheets[sheet].flags & kPlateLocked) != 0 ? 1 : 0;
}

void ssThrowSheetLockError(SSContext* ctx, int sheet) {
  const std::string text = LockText(ctx, sheet);
  if (ctx->display.pendingError.commandRunning) {
    SSBellMsg(ctx, kLockErrorNumber, nullptr, text.c_str());
    return;
  }
  // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
  // stands.
  tbellmsg(ctx, "%s", text.c_str());
}

void ssMoxThrowSheetLockError(SSContext* ctx, int sheet) {
  // The lock is reported first because SSMoxAbort does not come back; nothing placed after it
  // would run.
  ssThrowSheetLockError(ctx, sheet);
  ssThrowMoxError(ctx);
  SSMoxAbort(ctx, kLockErrorNumber, nullptr, LockText(ctx, sheet).c_str());
}

int ssCheckRngForSheetLock(SSContext* ctx, const SSRange* range) {
  return isSheetLocked(ctx, range->firstSheet) || isSheetLocked(ctx, range->lastSheet) ? 1 : 0;
}

int ssCheckRngListForSheetLock(SSContext* ctx, const SSRangeList* list) {
  if (!list) return 0;
  for (int32_t i = 0; i < list->count; ++i)
    if (ssCheckRngForSheetLock(ctx, &list->ranges[i])) return 1;
  return 0;
}

int ssCheckRngStrForSheetLock(SSContext* ctx, const char* text) {
  SSRangeList* list = ssConRngStr(ctx, text);
  // The list belongs to this call, so the answer is taken before the list is freed.
  const int locked = ssCheckRngListForSheetLock(ctx, list);
  ssFreeRngList(ctx, list);
  return locked;
}

}  // namespace gridwork
