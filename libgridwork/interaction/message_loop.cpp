// One pass of the message loop (SSUImain) and the dispatch of host messages
// by type. The loop's instance is checked after every wait: a command of
// another task may have closed the document meanwhile, and the task then
// ends without touching the context again.
#include "interaction/message_loop.h"

#include <X11/Xlib.h>

#include <cstring>
#include <string>

#include "display/paint/display_pass.h"
#include "display/paint/selection_highlight.h"
#include "display/pointer_shapes.h"
#include "display/scroll_bars.h"
#include "display/tabs/sheet_tabs.h"
#include "formula/compiler/func_categories.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/selection.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/x11.h"
#include "interaction/cell_hooks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/host_windows.h"
#include "interaction/shell_hooks.h"
#include "interaction/timed_activities.h"
#include "interaction/zoom_switch.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/instance_registry.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/preferences.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_screen.h"
#include "restructure/external_links.h"
#include "restructure/transfers.h"
#include "state/interaction_state.h"

namespace gridwork {

namespace {

constexpr int32_t kPrefsBody = 128;
constexpr int32_t kPrefsQuietWord = 20;  // non-zero: only the edit lines are refreshed
constexpr int32_t kPrefsNameText = 24;
constexpr int32_t kPointerShapePref = 5184;
constexpr int32_t kGridCursor = 3;
constexpr int32_t kJavaClipboardVariable = 18;

// Document event kinds.
constexpr int32_t kDocModified = 4;
constexpr int32_t kDocNothing = 5;
constexpr int32_t kDocEditEnded = 6;
constexpr int32_t kDocRetitle = 14;
constexpr int32_t kDocOpened = 18;
constexpr int32_t kDocExpress = 19;
// Control records.
constexpr int32_t kControlZoom = 1;
constexpr int32_t kControlPlatePush = 2;
constexpr int32_t kControlFixFormulas = 10314;
// Transfer sub-kinds.
constexpr int32_t kTransferOut = 0;
constexpr int32_t kTransferIn = 1;
constexpr int32_t kTransferPaste = 2;

struct Message {
  void* data = nullptr;
  int32_t second = 0;
  int32_t type = 0;
  int32_t id = 0;
};

// The instance of the task is still this context (by its uid: the context
// may be gone).
bool stillMine(TaskId top, int32_t uid) { return WqGetTaskSSXData(top) == uid; }

constexpr int32_t kForeignCommandWaitMs = 100;

// The document is closing while a command runs in this context (a command
// of another task that closed it and let this task run meanwhile): the task
// must not end under it. It waits until the command is done; the call then
// shuts the document down, and the task ends without touching the context.
void waitOutRunningCommand(SSContext* ctx, TaskId top, int32_t uid) {
  while (ctx->display.pendingError.commandRunning != 0) {
    void* data = nullptr;
    int32_t length = 0, type = 0, id = 0;
    if (WqTimedGetMessage(kForeignCommandWaitMs, &data, &length, &type, &id, nullptr) == 0)
      WqMessageAbsorbed();
    if (!stillMine(top, uid)) THIMexit(0);
  }
}

// Step 3: the Java client's windows are flushed; the soonest they want to
// run again replaces the wait.
void flushJavaWindows(SSContext* ctx) {
  if (!ctx->curWin || ctx->curWin->javaClientId == 0) return;
  int32_t best = SSJVFlush(ctx, 0);
  if (ctx->winCount >= 2) {
    const int saved = ctx->curWinNum;
    for (int i = 0; i < ctx->winCount; ++i) {
      SSSetCurWin(ctx, i);
      const int32_t r = SSJVFlush(ctx, 0);
      if (r >= 0 && (best < 0 || r < best)) best = r;
    }
    SSSetCurWin(ctx, saved);
  }
  if (best != -1) ctx->ui.waitTimeout = best;
}

bool anyRepaintInterrupted(const SSContext* ctx) {
  for (int i = 0; i < ctx->winCount; ++i)
    if (WinFlag(&ctx->windows[i], SSWinFlag::kInterrupted)) return true;
  return false;
}

// The close key's request: the window closes as a close request does.
void closeRequested(SSContext* ctx) {
  SetFlag(ctx, ctxflag::kCloseRequest, false);
  if (ShellExit(ctx) != 0) THIMexit(0);
}

// Step 7: the edit lines show the current cells again.
void refreshEditLines(SSContext* ctx) {
  const bool sync = ctx->docGlobals && (ctx->docGlobals->options & docopt::kBit3) != 0;
  if (!sync) {
    PostFrd(ctx, 0);
    return;
  }
  SSWindowRec* current = ctx->curWin;
  for (int i = 0; i < ctx->winCount; ++i) {
    if (!ctx->windows[i].live) continue;
    ctx->curWin = &ctx->windows[i];
    PostFrd(ctx, 0);
  }
  ctx->curWin = current;
}

// Returns whether the message is to be absorbed.
bool documentEvent(SSContext* ctx) {
  int32_t kind = 0;
  void* data = nullptr;
  if (ACgetEvent(&kind, &data) != 0) return true;
  const char* name = static_cast<const char*>(data);
  switch (kind) {
    case kDocModified:
      if (name && !IsMyDoc(ctx, name)) {
        const std::string copy = name;
        SSHandleACDocMod(ctx, copy.c_str());
        const int type = DocTypeFromName(copy.c_str());
        if ((type == 2 || type == 10) && UpdtISRs(ctx, 0, 0)) SetFlag(ctx, ctxflag::kDisplayWanted);
      }
      return false;
    case kDocNothing:
      return false;
    case kDocEditEnded:
      SSHandleACTerm(ctx, data);
      return false;
    case kDocRetitle:
      UpdateWinTitle(ctx, 0, 1);
      return false;
    case kDocOpened:
      SSHandleACOpen(ctx, data);
      return false;
    case kDocExpress:
      SSUpdateExpressLine(ctx);
      return false;
    default:
      return true;
  }
}

void controlRecord(SSContext* ctx, const Message& m) {
  if (!m.data || m.second < static_cast<int32_t>(sizeof(int32_t))) return;
  int32_t kind = 0;
  std::memcpy(&kind, m.data, sizeof kind);
  switch (kind) {
    case kControlZoom:
      SSZoomCornerButton(ctx);
      break;
    case kControlFixFormulas:
      ssFixAllFormulas(ctx);
      break;
    case kControlPlatePush:
      // Only a whole push message: its text field is read to its full width.
      if (m.second >= kPlatePushLength)
        ssHandlePPushedMsg(ctx, static_cast<const char*>(m.data) + kPlatePushShift);
      break;
    default:
      break;
  }
}

// Returns whether the message is to be absorbed.
bool preferences(SSContext* ctx) {
  char body[kPrefsBody] = {};
  THIMevMes(body, sizeof body, nullptr, nullptr, nullptr);
  int32_t quiet = 0;
  std::memcpy(&quiet, body + kPrefsQuietWord, sizeof quiet);
  if (quiet != 0) return false;
  if (SSGetProfileInfo(ctx)) ssSetTimers(ctx);
  body[kPrefsBody - 1] = '\0';
  if (std::strcmp(body + kPrefsNameText, WqGetStr(kPointerShapePref)) == 0) {
    ctx->pointerCursor = reinterpret_cast<void*>(ZXmGetCursor(kGridCursor));
    SSResetPointer(ctx);
  }
  return true;
}

void transfer(SSContext* ctx) {
  unsigned char body[WQ_TRANSFER_BODY] = {};
  THIMevMes(body, sizeof body, nullptr, nullptr, nullptr);
  int32_t kind = 0;
  std::memcpy(&kind, body, sizeof kind);
  SSWindowRec* w = ctx->curWin;
  switch (kind) {
    case kTransferOut:
      SSnewXferOut(w ? w->hostWindow : 0, body);
      break;
    case kTransferIn:
      ssDoWinXferIn(ctx, body, TestFlag(ctx, ctxflag::kTransferInOption) ? 1 : 0);
      if (w) SetWinFlag(w, SSWinFlag::kEditTextChanged);
      SetFlag(ctx, ctxflag::kDisplayWanted);
      break;
    case kTransferPaste:
      ssDoWinXferPaste(ctx);
      break;
    case WQ_TRANSFER_LOST:
      if (NthMark(ctx, 0, 0) > 0) {
        MarksKill(ctx);
        DspMarked(ctx);
      }
      if (w) SSDeselectUnMarkAllObjs(ctx, w->currentCell.sheet);
      SSJVSetVariable(ctx, kJavaClipboardVariable, 1);
      break;
    default:
      break;
  }
  SSStatusMessage(ctx, "");
}

void runMacro(SSContext* ctx, const Message& m) {
  WqSetMeAsActiveTask();
  if (ctx->curWin) ctx->ui.macroLaunchWin = ctx->curWin->hostWindow;
  const char* text = static_cast<const char*>(m.data);
  const std::string name =
      text ? std::string(text, strnlen(text, static_cast<size_t>(m.second))) : std::string();
  if (!name.empty() && name[0] != ' ') {
    MoxbNewTask(name.c_str(), "");
    return;
  }
  SSBellMsg(ctx, kMsgMacroFailed, nullptr, XLT("No macro to run"));
}

// Step 6; returns whether the message is to be absorbed.
bool dispatch(SSContext* ctx, const Message& m) {
  switch (m.type) {
    case msgtype::kDocEvent:
    case msgtype::kDocEvent101:
    case msgtype::kDocEvent177:
      return documentEvent(ctx);
    case msgtype::kControl:
      controlRecord(ctx, m);
      return true;
    case msgtype::kPreferences:
      return preferences(ctx);
    case msgtype::kMacroRequest:
      SSTalkToMox(ctx);
      return true;
    case msgtype::kTransfer:
      transfer(ctx);
      return true;
    case msgtype::kXEvent:
      if (m.data && SSXEvent(ctx, m.data, &ctx->ui.stroke) != 0) {
        WqMessageAbsorbed();
        SetFlag(ctx, ctxflag::kDisplayWanted);
      }
      return true;
    case msgtype::kRunMacro:
      runMacro(ctx, m);
      return true;
    case msgtype::kMacroMessage:
      WqRejectMoxMessage(m.id);
      return true;
    case msgtype::kSystemEvent:
      if (m.data) SSSysEvent(ctx, m.data, m.second);
      return true;
    case msgtype::kScroll:
      SSScrollEvent(m.data, m.second);
      return true;
    default:
      return true;
  }
}

}  // namespace

int SSUImain(SSContext* ctx) {
  const TaskId top = DezoTopPidFromPid(DezoMyPid());
  const int32_t uid = ctx->instanceUid;
  for (;;) {
    if (!TestFlag(ctx, ctxflag::kStrokeActive)) ssSetTimers(ctx);
    if (TestFlag(ctx, ctxflag::kCloseRequest)) closeRequested(ctx);
    if (TestFlag(ctx, ctxflag::kExiting)) {
      waitOutRunningCommand(ctx, top, uid);
      return 1;
    }
    flushJavaWindows(ctx);
    Message m;
    if (TestFlag(ctx, ctxflag::kDisplayWanted) && !TestFlag(ctx, ctxflag::kStrokeActive)) {
      const bool got = WqTimedGetMessage(0, &m.data, &m.second, &m.type, &m.id, nullptr) == 0;
      if (!stillMine(top, uid)) THIMexit(0);
      if (!got) return 1;
    } else {
      const int32_t wait = ctx->ui.waitTimeout == -1 ? kLongestWaitMs : ctx->ui.waitTimeout;
      const bool got = WqTimedGetMessage(wait, &m.data, &m.second, &m.type, &m.id, nullptr) == 0;
      if (!stillMine(top, uid)) THIMexit(0);
      if (!got) {
        SSStrokeState& stroke = ctx->ui.stroke;
        if (stroke.repeatState == 3) {
          XEvent saved{};
          std::memcpy(&saved, stroke.savedEvent, sizeof stroke.savedEvent);
          SSXEvent(ctx, &saved, &stroke);
          ctx->ui.waitTimeout = 0;
        } else if (stroke.repeatState != 0) {
        } else if (TestFlag(ctx, ctxflag::kStrokeActive) || WqButtonIsDown()) {
          if (ctx->ui.waitTimeout != 0) ssSetTimers(ctx);
        } else if (anyRepaintInterrupted(ctx)) {
          return 1;
        } else {
          ctx->ui.waitTimeout = ssPerformTimedActivities(ctx);
        }
        continue;
      }
    }
    if (dispatch(ctx, m)) WqMessageAbsorbed();
    if (!stillMine(top, uid)) THIMexit(0);
    refreshEditLines(ctx);
  }
}

void ssMainLoop(SSContext* ctx) {
  SSUpdateDisplay(ctx);
  SetFlag(ctx, ctxflag::kTempArraysInUse, false);
  Janitor(ctx);
}

}  // namespace gridwork
