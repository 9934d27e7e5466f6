// The Java client's small notices: the relay to every window's client, the
// variables, row and column formats, page breaks, undo kind, name flags,
// zoom, current view, add-in flag and right-mouse menu, and the colour
// conversion the reports use.
#include <algorithm>
#include <string>

#include "commands/java/java_bridge.h"
#include "host/interpreter.h"
#include "host/java_client.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/command_status.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/java_client/java_client_rec.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/plate_record.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "restructure/transfers.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// The task is checked before the window, and its id before it is used as an index. A window
// without a client id counts as having no client.
bool CurrentHasClient(const SSContext* ctx) {
  const TaskId task = OwnerTask(ctx);
  return task > 0 && task < WQ_MAX_TASKS && TaskInfo[task].in_use != 0 && ctx->curWin != nullptr &&
         ctx->curWin->javaClientId != 0;
}

// To the current window's client; the host takes the value over.
void ToCurrent(SSContext* ctx, int32_t code, MoxData data) {
  // The value is used up on either path, so callers can build it in the call itself and must not
  // touch it afterwards.
  if (CurrentHasClient(ctx))
    WqJavaNotifier(ctx->curWin->hostWindow, code, data);
  else
    WqFreeData(data);
}

// Values land in list order from index 0, so the order at the call is the layout the client reads:
// {17, 3} becomes element 0 = 17 and element 1 = 3.
MoxData Ints(std::initializer_list<int32_t> values) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (int32_t v : values) a = WqAddIntToArray(a, i++, v);
  return a;
}

// The view's name without its trailing colon.
std::string ViewName(SSContext* ctx, const SSView* view) {
  // A null view or a name of 0 gives an empty string.
  std::string name =
      view != nullptr && view->name != 0 ? SharedText(ctx, static_cast<uint32_t>(view->name)) : "";
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

}  // namespace

// Takes over data in every case. The windows are walked from the current one round to the one
// before it: with window 2 current out of 4 the order is 2, 3, 0, 1. Windows without a client id
// are passed over.
void javabridge::SSJVNotifier(SSContext* ctx, int32_t code, MoxData data) {
  MoxData notice = 0;
  if (ctx->windows != nullptr) {
    const int start = ctx->curWinNum;
    for (int k = 0; k < ctx->winCount; ++k) {
      const SSWindowRec& w = ctx->windows[(start + k) % ctx->winCount];
      if (w.javaClientId == 0) continue;
      // The array is built only when the first client turns up, and then serves all of them, with
      // element 0 rewritten for each window.
      if (notice == 0) {
        notice = WqMakeArray(3);
        notice = WqAddIntToArray(notice, 1, code);
        notice = WqWriteArray(notice, 2, data);
        // The value now belongs to the notice. Clearing data keeps the two frees at the end from
        // releasing it twice; if no client was found, data is still set and is freed there.
        data = 0;
      }
      notice = WqAddIntToArray(notice, 0, w.javaClientId);
      QueueMsgToJavaClient(w.javaClient != nullptr ? w.javaClient->boundWord : 0, 0, notice);
    }
  }
  WqFreeData(notice);
  WqFreeData(data);
}

void javabridge::SSJVSetVariable(SSContext* ctx, int variable, int value) {
  javabridge::SSJVNotifier(ctx, jnotice::kVariable, Ints({variable, value}));
}

void javabridge::SSJVUpdateRowColFormat(SSContext* ctx, int sheet, int isRow, int number,
                                        int attr) {
  // The kind goes out as 0 for a row and 1 for a column, the reverse of isRow. Row 7 of sheet 2
  // with attribute 5 is sent as 2, 0, 7, 5.
  javabridge::SSJVNotifier(ctx, jnotice::kRowColFormat, Ints({sheet, isRow ? 0 : 1, number, attr}));
}

void javabridge::SSJVUpdatePageBreaks(SSContext* ctx) {
  if ((ctx->docGlobals->options & docopt::kShowPageBreaks) == 0) return;
  SSView* view = ssCurViewPtr(ctx);
  if (view == nullptr) return;
  int32_t rowExtent = 0;
  int32_t colExtent = 0;
  // For a sheet number outside the document both extents stay 0, which keeps breaks out of the
  // lists, but the notice is still sent.
  if (view->sheet >= 0 && view->sheet < ctx->docGlobals->sheetCount) {
    rowExtent = ctx->docGlobals->sheets[view->sheet].clientRows;
    colExtent = ctx->docGlobals->sheets[view->sheet].clientColumns;
  }
  MoxData rows = WqMakeArray(0);
  // The loop ends at the first break at or past the extent, so it relies on ascending breaks: 40,
  // 80, 120 with an extent of 100 sends 40 and 80.
  for (int i = 0; i < view->rowPageBreakCount && view->rowPageBreaks[i] < rowExtent; ++i)
    rows = WqAddIntToArray(rows, i, view->rowPageBreaks[i]);
  MoxData cols = WqMakeArray(0);
  for (int i = 0; i < view->colPageBreakCount && view->colPageBreaks[i] < colExtent; ++i)
    cols = WqAddIntToArray(cols, i, view->colPageBreaks[i]);
  // The view's name leads, then rows, then columns. The two lists may be empty but are always
  // present.
  MoxData a = WqMakeArray(0);
  a = WqAddStrToArray(a, 0, ViewName(ctx, view).c_str());
  a = WqWriteArray(a, 1, rows);
  a = WqWriteArray(a, 2, cols);
  javabridge::SSJVNotifier(ctx, jnotice::kPageBreaks, a);
}

void javabridge::SSJVSetUndoType(SSContext* ctx) {
  if (!CurrentHasClient(ctx) || ctx->curWin->javaClient == nullptr) return;
  SSJavaClientRec* rec = ctx->curWin->javaClient;
  const int kind = ctx->docGlobals->undoKind;
  // The kind last sent is kept per window, so calling this after every command costs nothing while
  // the kind stands.
  if (kind == rec->lastUndoKind) return;
  rec->lastUndoKind = kind;
  javabridge::SSJVSetVariable(ctx, 17, kind);
  MoxData text = 0;
  // A non-zero result counts as failure: whatever came back is freed and the menu item is set from
  // a null value instead.
  if (MoxCallByName("SS_UNDO_TYPE@", &text, 0) != 0) {
    WqFreeData(text);
    text = 0;
  }
  JVSetMenuItem(ctx->curWin->hostWindow, "SS_UNDO@", WqStrFromDataPtr(text), kind == 0 ? 1 : 0, 0);
  WqFreeData(text);
}

void javabridge::SSJVUpdateNameFlags(SSContext* ctx) {
  javabridge::SSJVSetVariable(ctx, 15, ssHasNames(ctx, 2) ? 1 : 0);
  javabridge::SSJVSetVariable(ctx, 13, ssHasNames(ctx, 1) ? 1 : 0);
}

// A null name or one that no longer belongs to an object sends nothing. The cache id goes along
// with the name.
void javabridge::JavaNotifyChartObsolete(SSContext* ctx, const char* name) {
  SSObject* object = name != nullptr ? GetNamedObj(ctx, name) : nullptr;
  if (object == nullptr) return;
  MoxData a = WqMakeArray(0);
  a = WqAddStrToArray(a, 0, name);
  a = WqAddIntToArray(a, 1, object->chartCacheId);
  javabridge::SSJVNotifier(ctx, jnotice::kChartObsolete, a);
}

void SSJVSetZoomFactor(SSContext* ctx, int zoom) {
  const SSScreenUnits& u = ctx->units;
  // Sizes are sent with their gaps: 9 characters of 7 pixels and a gap of 1 make a column of 64.
  // They are read from the units as they stand, so the units must match the new zoom before the
  // call.
  ToCurrent(
      ctx, jnotice::kZoom,
      Ints({zoom, ctx->docColWidth * u.charWidthPx + u.colGapPx, u.rowHeightPx + u.rowGapPx}));
  for (int i = 0; i < ctx->winCount; ++i)
    if (SSJavaClientRec* rec = ctx->windows[i].javaClient) {
      // The next pool report starts again at entry 1, leaving out entry 0, and the next object
      // flush reports all objects. This is done for every window with a client, though the zoom
      // notice goes to the current one only.
      rec->poolsSent = 1;
      rec->objectFlush = 1;
    }
}

void javabridge::SSJVSetCurview(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  SSView* view = ssWindowViewPtr(ctx);
  if (w == nullptr || view == nullptr) return;
  // The view takes over the window's corner and current cell even when there is no client to tell.
  view->topLeft = w->topLeft;
  view->openCell = w->currentCell;
  const std::string name = ViewName(ctx, view);
  ToCurrent(ctx, jnotice::kCurview, WqMakeStrData(static_cast<int32_t>(name.size()), name.c_str()));
}

void SSJVKD5AddinInstalled(SSContext* ctx, int flag) {
  // Only the low 16 bits go out, so -1 arrives as 65535.
  ToCurrent(ctx, jnotice::kAddin, Ints({flag & 0xFFFF}));
}

void SSJVSetRmInfo(SSContext* ctx) {
  struct Item {
    const char* label;
    const char* macro;
  };
  // The table is built on each call because the fourth label depends on whether special pasting is
  // allowed at that moment; its macro is the same either way.
  const Item items[] = {
      {"Cut", "SS_MOVE_DLG@"},
      {"Copy", "SS_COPY_DLG@"},
      {"Paste", "SS_PASTE_ALL_DLG@"},
      {ssPasteSpecialAllowed(ctx) ? "Paste Special..." : "Paste Values Only",
       "SS_PASTE_SPECIAL_DLG@"},
      {"Numbers...", "SS_NUMBERS_DLG@"},
      {"Character Settings...", "SS_TYPESTYLE_SELECTED@"},
  };
  MoxData menu = WqMakeArray(0);
  int32_t i = 0;
  for (const Item& item : items)
    menu = WqWriteArray(menu, i++, JVAddRightMouseItem(XLT(item.label), item.macro, 1));
  ToCurrent(ctx, jnotice::kRightMouse, menu);
}

int32_t SSJVGetColor(SSContext* ctx, int index) {
  // The two default colours are answered as black and white without a look at the colour table.
  if (index == kColorDefaultFg) return 0;
  if (index == kColorDefaultBg) return 0xFFFFFF;
  int c = 0, m = 0, y = 0, k = 0;
  if (SSGetColorComponents(ctx, index, &c, &m, &y, &k) == 0) return 0;
  // CMYKtoRGB: a channel left without a positive value is 0.
  const auto channel = [k](int ink) { return std::max(0, 255 - ink - k); };
  // Red sits in the top byte. Inks 0, 55, 255 with k 0 give channels 255, 200, 0, or 0xFFC800; ink
  // 200 with k 100 would be -45 and is held at 0.
  return channel(c) << 16 | channel(m) << 8 | channel(y);
}

}  // namespace gridwork
