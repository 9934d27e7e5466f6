// The Java client's life cycle: the announcements of a new sheet window and
// of a reload, the load notice both send, the reset protocol with its
// deferral (commands 1311 and 1312), the two hammers the dispatcher runs
// after commands and the close of a window.
//
// Deferred resets collapse: javaResetState 1 records that resets wait, 2
// that a partial one, 3 that a full one is asked for; resuming runs the
// strongest.
#include <cstdio>
#include <string>

#include "commands/command_table.h"
#include "commands/java/java_bridge.h"
#include "host/interpreter.h"
#include "host/java_client.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "model/current_window.h"
#include "model/doc_names.h"
#include "model/java_client/java_client_rec.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/java_client/java_pool_sizes.h"
#include "model/messages/macro_errors.h"
#include "model/range_walks.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Tells the Java client to load or reload a document's windows, and collapses the resets asked for
// while they are deferred. Both hammers end in ssJavaResetClient, which either records the request
// in ctx->macro.javaResetState or visits the windows and sends each a reload through
// SSJavaNotifyReload and loadNotify. The notices work on ctx->curWin, so the reset makes each
// window current in turn and then goes back to the one it started from. loadNotify sends nothing
// for a window without a client record, so its callers make one first.
constexpr int32_t kResetIdle = 0;
constexpr int32_t kResetDeferred = 1;
constexpr int32_t kResetPartialPending = 2;
constexpr int32_t kResetFullPending = 3;

// The bounds are tested before TaskInfo is indexed, and task 0 counts as no task.
bool TaskInUse(const SSContext* ctx) {
  const TaskId task = OwnerTask(ctx);
  return task > 0 && task < WQ_MAX_TASKS && TaskInfo[task].in_use != 0;
}

// Null when the record had to be made and could not be; both callers then send no load notice.
SSJavaClientRec* RecordOf(SSContext* ctx, SSWindowRec* w) {
  return w->javaClient != nullptr ? w->javaClient : JavaCreateTaskInfo(ctx, w);
}

// The window's title as the client shows it: the document's, numbered for
// a second window.
std::string TitleOf(SSContext* ctx) {
  std::string title = ssDocText(ctx, textbuf::kWindowTitle);
  // Window numbers count from 0: window 0 of Book keeps the title Book, window 1 shows Book:2.
  if (ctx->curWinNum > 0) title += ":" + std::to_string(ctx->curWinNum + 1);
  return title;
}

// The load notice of the current window (code 6, 202 or 220).
void loadNotify(SSContext* ctx, const char* title, int menuBarState, int width, int height,
                int32_t code, int32_t flag) {
  SSWindowRec* w = ctx->curWin;
  SSJavaClientRec* rec = w->javaClient;
  if (rec == nullptr) return;
  const TaskId task = OwnerTask(ctx);
  rec->busyPointer = 1;
  TaskInfo[task].bound_win = rec->boundWord;
  WqmHourglassTaskWindows(task);
  // The client gets the size of the grid without the offsets at its left and top: a window 640
  // pixels wide with gridLeft 40 is announced as 600. SSJVRedefWindow adds the same offsets back.
  const int32_t pxWidth = SSxmiltopix(ctx, width) - w->gridLeft;
  const int32_t pxHeight = SSymiltopix(ctx, height) - w->gridTop;
  MoxData info = 0;
  // A nonzero result counts as failure: the data is freed and the notice goes out with 0 in its
  // place.
  if (MoxCallByName("SS_INIT_INFO$", &info, 1, WqMakeIntData(w->hostWindow)) != 0) {
    WqFreeData(info);
    info = 0;
  }
  WqSetJavaDisplayInfo(task, w->hostWindow);
  // The low 16 bits of the window id form the upper half and those of boundWord the lower: window
  // 5 with word 3 gives 5 * 65536 + 3 = 327683. SSJVCloseWindow sends this id back.
  w->javaClientId =
      static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(w->hostWindow)) << 16 |
                           (static_cast<uint32_t>(rec->boundWord) & 0xFFFFu));
  w->javaInstance = ctx->instanceUid;
  WqJavaInitOrReloadNotify(w->hostWindow, title != nullptr ? title : "", menuBarState,
                           SSMoxMacroId(ctx, 0), pxWidth, pxHeight, info, code, flag);
  ssJavaSelectionNotify(ctx);
  // A new task and a full reload go on to send the settings below; a partial reload ends with the
  // selection.
  if (code == jnotice::kPartialReload) return;
  SSJVSetRmInfo(ctx);
  SSJVSetUndoType(ctx);
  SSJVKD5AddinInstalled(ctx, WqIntFromDataPtr(MoxGetSysVar("KD5_ADDIN_INSTALLED")));
  JVSetMenuItem(w->hostWindow, "SNAP_TO_CLIPBOARD@", "", 1, 0);
}

}  // namespace

void javabridge::SSJavaNotifyNewSSTask(SSContext* ctx, const char* title, int showState, int width,
                                       int height) {
  if (!TaskInUse(ctx) || ctx->curWin == nullptr) return;
  // The menu bar goes out first, even when no record can be made and the load notice is dropped.
  JavaXmitMenuBar(ctx->curWin->hostWindow, showState, 0);
  if (RecordOf(ctx, ctx->curWin) == nullptr) return;
  loadNotify(ctx, title, showState, width, height, jnotice::kNewTask, 0);
}

void SSJavaNotifyReload(SSContext* ctx, const char* title, int menuBarState, int width, int height,
                        int full) {
  if (ctx->curWin == nullptr) return;
  JavaXmitMenuBar(ctx->curWin->hostWindow, menuBarState, 0);
  if (RecordOf(ctx, ctx->curWin) == nullptr) return;
  loadNotify(ctx, title, menuBarState, width, height,
             full ? jnotice::kFullReload : jnotice::kPartialReload, 1);
}

// While the state is not idle a call only records its wish, and the recorded level can only rise:
// partial then full gives 3, and full then partial stays at 3.
void ssJavaResetClient(SSContext* ctx, int full) {
  int32_t& state = ctx->macro.javaResetState;
  if (state != kResetIdle) {
    if (!full && state == kResetDeferred) state = kResetPartialPending;
    if (full && state < kResetFullPending) state = kResetFullPending;
    return;
  }
  if (ctx->windows == nullptr || ctx->winCount <= 0) return;
  if (full) {
    // Read before the pool reset, so that selection notices that were off are off again
    // afterwards, whatever that call does to the flag.
    const bool selectionOn = ctx->macro.javaSelectionNotify != 0;
    JavaResetPoolSizes(ctx);
    if (!selectionOn) ctx->macro.javaSelectionNotify = 0;
  }
  const int start = ctx->curWinNum;
  for (int k = 0; k < ctx->winCount; ++k) {
    // Starts at the current window and wraps round: with 4 windows and window 2 current the order
    // is 2, 3, 0, 1.
    const int n = (start + k) % ctx->winCount;
    SSSetCurWin(ctx, n);
    SSWindowRec* w = ctx->curWin;
    // Only a record that exists is marked here; a window without one gets it from
    // SSJavaNotifyReload below.
    if (!full && w->javaClient != nullptr) {
      w->javaClient->poolsSent = 1;
      w->javaClient->loadState = kJavaInitialLoad | kJavaMorePending;
    }
    const std::string title = TitleOf(ctx);
    SSJavaNotifyReload(ctx, title.c_str(), w->menuBarState, static_cast<int>(w->desc.width),
                       static_cast<int>(w->desc.height), full);
  }
  SSSetCurWin(ctx, start);
  if (full) SSactionAll(ctx, &JavaActionNoter);
}

void SSJVBigHammer(SSContext* ctx, int full, const char* text) {
  if (!ssInJavaMode(ctx)) return;
  if (text != nullptr && text[0] != '\0') {
    // The text is put where the translation has its placeholder; a translation without one is
    // shown as it stands.
    const std::string shown = XLT("'%s' causes full reload, please wait...");
    const size_t at = shown.find("%s");
    ssJavaStatusMessage(ctx, at == std::string::npos
                                 ? shown.c_str()
                                 : (shown.substr(0, at) + text + shown.substr(at + 2)).c_str());
  }
  ssJavaResetClient(ctx, full);
}

void javabridge::SSJVSmallHammer(SSContext* ctx) {
  if (ssInJavaMode(ctx)) ssJavaResetClient(ctx, 0);
}

// Deferrals do not nest: a second one changes nothing, a request already recorded is kept, and the
// first resume ends them all.
void SSJVDeferHammer(SSContext* ctx) {
  if (ctx->macro.javaResetState == kResetIdle) ctx->macro.javaResetState = kResetDeferred;
}

void SSJVResumeHammer(SSContext* ctx) {
  const int32_t state = ctx->macro.javaResetState;
  // Cleared before the reset runs, or ssJavaResetClient would merely record the request again.
  // State 1 means that no reset was asked for, so none runs.
  ctx->macro.javaResetState = kResetIdle;
  if (state == kResetPartialPending) ssJavaResetClient(ctx, 0);
  if (state == kResetFullPending) ssJavaResetClient(ctx, 1);
}

void javabridge::SSJVCloseWindow(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  SSFreeJavaInfo(ctx, w);
  // The id is a field of the window record, not of the client record, so it can be read after
  // SSFreeJavaInfo.
  WqJavaCoreNotifier(w->hostWindow, jnotice::kWindowClosed, WqMakeIntData(w->javaClientId));
}

namespace cmdentry {
MoxData SSJVDeferHammer(SSContext* ctx, int32_t, const SSMoxArgs&) {
  // The qualified name is needed: inside cmdentry the plain one finds this wrapper, not the
  // function it wraps.
  gridwork::SSJVDeferHammer(ctx);
  return 0;
}
MoxData SSJVResumeHammer(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSJVResumeHammer(ctx);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
