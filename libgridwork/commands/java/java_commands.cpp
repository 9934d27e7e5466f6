// The Java client's command codes 3000-3022 (MoxbSSCall hands them here),
// and the client-state operations they use: the selection-notice switch,
// the object-flush switch and the current window by host window id.
#include <cstdint>

#include "commands/java/java_bridge.h"
#include "commands/width_commands.h"
#include "host/tasks.h"
#include "interaction/cell_hooks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/sheet_show.h"
#include "model/current_window.h"
#include "model/instance_registry.h"
#include "model/java_client/java_client_rec.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/chart_objects.h"
#include "objects/object_lists.h"

namespace gridwork {
namespace {

// The range test comes before the index into TaskInfo, so an owner id of 0 or one at WQ_MAX_TASKS
// counts as not in use and never reaches the table.
bool TaskInUse(const SSContext* ctx) {
  const TaskId task = OwnerTask(ctx);
  return task > 0 && task < WQ_MAX_TASKS && TaskInfo[task].in_use != 0;
}

bool CurrentHasClient(const SSContext* ctx) {
  return TaskInUse(ctx) && ctx->curWin != nullptr && ctx->curWin->javaClientId != 0;
}

int32_t Int(MoxData value) { return WqIntFromDataPtr(value); }

// 3015: flag 0 flushes now, any other asks the next flush for every sheet.
void SSMoxJavaFlush(SSContext* ctx, int flag) {
  if (flag == 0) {
    SSJVFlush(ctx, 0);
    return;
  }
  // The request only marks the window. SSJVFlush clears the mark when it gets past the objects to
  // the cells, and then gathers them for all sheets.
  if (ctx->curWin != nullptr && ctx->curWin->javaClient != nullptr)
    ctx->curWin->javaClient->flushAllRequested = 1;
}

}  // namespace

// Without a client on the current window nothing is stored and the result is 0, the same result as
// for switching the notices off.
int SSJVSetSelectionNotify(SSContext* ctx, int flag) {
  if (!CurrentHasClient(ctx)) return 0;
  ctx->macro.javaSelectionNotify = static_cast<int16_t>(flag);
  return flag;
}

// The switch is one value for the whole context, not one per window, so the current window must
// also have a client for the answer to be 1.
int javabridge::SSJVSelectionNotifyOn(SSContext* ctx) {
  return CurrentHasClient(ctx) && ctx->macro.javaSelectionNotify != 0 ? 1 : 0;
}

// Nothing is sent here. A non-zero flag makes the next SSJVFlushObjects for each marked window
// report every sheet's objects instead of the pending slots.
void SSJVSetObjectFlush(SSContext* ctx, int flag) {
  for (int i = 0; i < ctx->winCount; ++i)
    if (SSJavaClientRec* rec = ctx->windows[i].javaClient) rec->objectFlush = flag;
}

void SSJVSetCurWin(SSContext* ctx, int hostWindow) {
  const int n = SSWinIdxFromATMWin(ctx, hostWindow);
  // An id that matches no window leaves the current window and the caller's binding as they were.
  if (n < 0) return;
  SSSetCurWin(ctx, n);
  // Both stored indexes follow the switch, so that they name the same window as SSSetCurWin was
  // given.
  ctx->curWinIndex = static_cast<int16_t>(n);
  ctx->macro.savedWinIndex = static_cast<int16_t>(n);
  // The calling task, which need not be the sheet's owner, is bound to the window's client;
  // SSJVGetCurwinId later returns this value in its low half.
  const TaskId caller = WqInTask();
  if (caller > 0 && caller < WQ_MAX_TASKS)
    TaskInfo[caller].bound_win = ctx->windows[n].javaClientId;
}

// Codes that answer with data return from their case. The others break out and give 0, so a 0 does
// not tell a finished command from an unassigned code.
MoxData SSJVMoxDoIt(SSContext* ctx, int32_t code, MoxData a1, MoxData a2, MoxData a3, MoxData a4) {
  switch (code) {
    case 3000:
      return ssJavaGetChart(ctx, WqStrFromDataPtr(a1));
    case 3001:
      return SSJavaGetViewInfo(ctx);
    case 3003:
      ssJavaResetClient(ctx, 1);
      break;
    case 3004:
      return SSMoxSetSheet(ctx, a1);
    case 3005:
      SSMoxSetColWidth(ctx, a1);
      break;
    case 3006:
      SSJavaHandleStrokeSelect(ctx, a1);
      break;
    case 3007: {
      const char* name = WqStrFromDataPtr(a1);
      SSJavaUpdateObjectInfo(ctx, name, GetNamedObj(ctx, name), Int(a2));
      break;
    }
    case 3008:
      SSJavaReshapeObject(ctx, WqStrFromDataPtr(a1), a2);
      break;
    case 3009:
      return SSJavaGetRangeInfo(ctx, WqStrFromDataPtr(a1));
    case 3010:
      SSMoxSetRowHeight(ctx, a1);
      break;
    case 3011:
      SSJVSetEditLine(ctx, a1, WqStrFromDataPtr(a2), Int(a3), Int(a4));
      break;
    case 3012:
      ssJavaSelectionNotify(ctx);
      break;
    case 3013:
      SSJVSetSelectionNotify(ctx, Int(a1));
      break;
    case 3014:
      JavaNoteCell(ctx, Int(a1), Int(a2), Int(a3));
      break;
    case 3015:
      SSMoxJavaFlush(ctx, Int(a1));
      break;
    case 3016:
      SSJVMoxSetDispRange(ctx, a1 != 0 ? WqStrFromDataPtr(a1) : nullptr, Int(a2), Int(a3));
      break;
    case 3017:
      return WqMakeIntData(SSJVLoadCell(ctx, a1, WqStrFromDataPtr(a2)));
    case 3018:
      SSJVKD5AddinInstalled(ctx, Int(a1));
      break;
    case 3019:
      SSCellMacro(ctx, Int(a1), Int(a2), Int(a3));
      break;
    case 3020:
      SSJVSetCurWin(ctx, Int(a1));
      break;
    case 3021:
      return ctx->curWin != nullptr ? WqMakeIntData(ctx->curWin->hostWindow) : 0;
    case 3022:
      // SSJVNotifier takes over and frees the value it is given, so it gets a copy and a2 stays
      // with the caller.
      SSJVNotifier(ctx, Int(a1), WqCopyData(a2));
      break;
    default:  // 3002 and unassigned codes: nothing
      break;
  }
  return 0;
}

}  // namespace gridwork

// The host window id word of the task's entry, with a sheet task's current
// window in the high half.
extern "C" int32_t SSJVGetCurwinId(TaskId task) {
  if (task <= 0 || task >= WQ_MAX_TASKS) return 0;
  // The mask keeps a negative or wide value out of the high half. With bound_win 5 and host window
  // 3 the result is 0x00030005, or 196613.
  uint32_t word = static_cast<uint32_t>(TaskInfo[task].bound_win) & 0xFFFFu;
  // For another kind of task, or a sheet without a current window, the high half stays 0.
  if (TaskInfo[task].app_type == WQ_APP_SPREADSHEET)
    if (gridwork::SSContext* ctx = ::WqGetSSTaskInfo(task);
        ctx != nullptr && ctx->curWin != nullptr)
      word |= static_cast<uint32_t>(static_cast<uint16_t>(ctx->curWin->hostWindow)) << 16;
  return static_cast<int32_t>(word);
}
