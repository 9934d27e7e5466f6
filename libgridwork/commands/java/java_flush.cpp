// The flush of one window's client: objects first, then a batch of pending
// cells with the attribute pools the client has not seen; the client's
// status line with its repeat count; the pool report.
//
// The last status message, its repeat count and whether the flush's own
// status text is shown are module-wide, shared by every sheet task (tasks
// run one at a time, so a plain static is enough).
#include <cstring>
#include <string>

#include "commands/java/java_bridge.h"
#include "host/java_client.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/formats/typeface_table.h"
#include "model/java_client/java_client_rec.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

constexpr size_t kStatusTextMax = 1000;

struct StatusLine {
  std::string last;
  int count = 0;
  bool flushTextShown = false;
};
StatusLine& Status() {
  static StatusLine* line = new StatusLine;  // lives past every task's end
  return *line;
}

bool AnySheetPending(const SSJavaClientRec* rec) {
  for (int s = 0; s <= rec->lastPendingSheet && s < kJavaSheets; ++s)
    if (rec->pendingSheets[s] != nullptr) return true;
  return false;
}

// The flush's own status text: shown once while it stands (a repeat would
// count up on every batch), or cleared when it was shown.
void FlushStatus(SSContext* ctx, const char* text) {
  StatusLine& line = Status();
  if (text != nullptr) {
    if (line.flushTextShown) return;
    ssJavaStatusMessage(ctx, text);
    line.flushTextShown = true;
  } else if (line.flushTextShown) {
    line.flushTextShown = false;
    ssJavaStatusMessage(ctx, "");
  }
}

MoxData AttrReport(SSContext* ctx, uint16_t dex) {
  MoxData a = WqMakeArray(15);
  a = WqAddIntToArray(a, 0, SS_GET_HALIGN_DEX(ctx, dex));
  a = WqAddIntToArray(a, 1, SSJVGetColor(ctx, SS_GET_COLOR_DEX(ctx, dex)));
  if (SS_GET_BOLD_DEX(ctx, dex) != 0) a = WqAddIntToArray(a, 2, 1);
  if (SS_GET_ITALIC_DEX(ctx, dex) != 0) a = WqAddIntToArray(a, 3, 1);
  const uint8_t* shades = SS_GET_SHADES_DEX(ctx, dex);
  const int pattern = shades[0];
  a = WqAddIntToArray(a, 4, pattern == 0 ? -1 : SSJVGetColor(ctx, shades[2]));
  a = WqAddIntToArray(a, 5, pattern == 0 ? -1 : SSJVGetColor(ctx, shades[1]));
  a = WqAddIntToArray(a, 6, pattern);
  a = WqAddIntToArray(a, 7, SS_GET_FSIZE_DEX(ctx, dex));
  const char* face =
      SSGetFontNameFromIndex(ctx, &ctx->docGlobals->faceTable, SS_GET_FACE_DEX(ctx, dex));
  a = WqAddIntToArray(a, 8, MoxFaceNameToJavaCode(face));
  const uint8_t* sides = SS_GET_BORDERS_DEX(ctx, dex)->sides;
  if (sides[0] != 0 || sides[4] != 0 || sides[8] != 0 || sides[12] != 0) {
    MoxData borders = WqMakeArray(4);
    for (int i = 0; i < 4; ++i) {
      const uint8_t kind = sides[4 * i];
      MoxData side = WqMakeArray(2);
      side = WqAddIntToArray(side, 0, kind);
      side = WqAddIntToArray(side, 1, kind == 0 ? 0xFFFFFF : SSJVGetColor(ctx, sides[4 * i + 2]));
      borders = WqWriteArray(borders, i, side);
    }
    a = WqWriteArray(a, 9, borders);
  }
  if (const int underline = SS_GET_ULINE_DEX(ctx, dex); underline != 0)
    a = WqAddIntToArray(a, 10, underline);
  a = WqAddIntToArray(a, 11, SS_GET_VALIGN_DEX(ctx, dex));
  a = WqAddIntToArray(a, 12, SS_GET_WRAP_TEXT_DEX(ctx, dex));
  a = WqAddIntToArray(a, 13, SS_GET_PROT_DEX(ctx, dex));
  a = WqAddIntToArray(a, 14, SS_GET_VISIB_DEX(ctx, dex));
  return a;
}

}  // namespace

void ssJavaStatusMessage(SSContext* ctx, const char* text) {
  const std::string given = text != nullptr ? text : "";
  const std::string message = "?s" + given.substr(0, kStatusTextMax);
  StatusLine& line = Status();
  std::string shown = message;
  if (!given.empty() && message == line.last) {
    ++line.count;
    shown += " (" + std::to_string(line.count) + ")";
  } else {
    line.last = message;
    line.count = 1;
  }
  if (ctx->curWin != nullptr) WqInfoMessage(ctx->curWin->hostWindow, 1, 0, shown.c_str());
}

MoxData JavaReportPools(SSContext* ctx) {
  SSJavaClientRec* rec = ctx->curWin != nullptr ? ctx->curWin->javaClient : nullptr;
  const int32_t count = ctx->attrPools.attrs.count;
  if (rec == nullptr || rec->poolsSent >= count) return 0;
  MoxData report = WqMakeArray(0);
  report = WqAddIntToArray(report, 0, rec->poolsSent);
  int32_t at = 1;
  for (int32_t dex = rec->poolsSent; dex < count; ++dex)
    report = WqWriteArray(report, at++, AttrReport(ctx, static_cast<uint16_t>(dex)));
  rec->poolsSent = count;
  return report;
}

int32_t javabridge::SSJVFlush(SSContext* ctx, int allSheets) {
  const TaskId task = OwnerTask(ctx);
  if (task <= 0 || task >= WQ_MAX_TASKS || TaskInfo[task].in_use == 0) return -1;
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr || w->javaClientId == 0 || w->javaClient == nullptr) return -1;
  SSJavaClientRec* rec = w->javaClient;
  if (rec->busyPointer != 0 &&
      ((rec->loadState & kJavaMorePending) == 0 || !AnySheetPending(rec))) {
    rec->busyPointer = 0;
    WQmRestoreNormalCursorPointer(w->hostWindow);
  }
  if (!AnySheetPending(rec) && rec->poolsSent >= ctx->attrPools.attrs.count &&
      rec->objectFlush == 0 && rec->pendingObjects[0] == nullptr) {
    FlushStatus(ctx, nullptr);
    return -1;
  }
  if ((ctx->macro.docFlags & (docflag::kLoading | docflag::kSaving)) != 0) return 10;
  if (SSJVFlushObjects(ctx) == 0) {
    if (rec->flushAllRequested != 0) {
      rec->flushAllRequested = 0;
      allSheets = 1;
    }
    const bool wasLoading = (rec->loadState & kJavaInitialLoad) != 0;
    const MoxData cells = SSJVGetCells(ctx, allSheets);
    const MoxData pools = JavaReportPools(ctx);
    // A batch that stopped on the last pending row leaves the end of the
    // initial load to a pass that finds nothing: the client is told of it
    // all the same, by a notice without cells.
    const bool loadEnded = wasLoading && (rec->loadState & kJavaInitialLoad) == 0;
    if (cells == 0 && pools == 0 && !loadEnded) return rec->busyPointer != 0 ? 0 : -1;
    MoxData notice = WqMakeArray(0);
    notice = WqAddIntToArray(notice, 0, rec->loadState & kJavaInitialLoad);
    notice = WqWriteArray(notice, 1, cells);
    if (pools != 0) notice = WqWriteArray(notice, 2, pools);
    WqJavaNotifier(w->hostWindow, pools != 0 ? jnotice::kCellsAndPools : jnotice::kCells, notice);
  }
  if (AnySheetPending(rec)) {
    FlushStatus(ctx, (rec->loadState & kJavaInitialLoad) != 0 ? XLT("Getting cells...") : nullptr);
    return (rec->loadState & kJavaMorePending) != 0 ? 0 : -1;
  }
  FlushStatus(ctx, nullptr);
  return rec->busyPointer != 0 ? 0 : -1;
}

void JavaFlushAll(SSContext* ctx) {
  if (ctx->curWin == nullptr || ctx->curWin->javaClient == nullptr) return;
  ctx->curWin->javaClient->loadState = kJavaInitialLoad | kJavaMorePending;
  SSJVFlush(ctx, 1);
}

}  // namespace gridwork
