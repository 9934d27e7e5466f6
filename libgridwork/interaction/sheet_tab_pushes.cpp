// Pushes on the tab strip (sheet_tabs.h). A tab push travels as a message
// the task sends itself, so that it is carried out by the main loop, after
// the host's callback has returned; a second push within the double-click
// time opens the rename dialog instead. The scroll buttons move the strip's
// first or last shown index and let the display pass lay it out again.
#include <algorithm>
#include <cstring>
#include <string>

#include "display/paint/cell_cursor.h"
#include "display/paint/selection_highlight.h"
#include "display/tabs/sheet_tabs.h"
#include "formula/compiler/range_text.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "host/x11.h"
#include "interaction/dialog_pokes.h"
#include "interaction/message_loop.h"
#include "interaction/point_mode.h"
#include "interaction/sheet_show.h"
#include "interaction/sheet_tab_pushes.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/instance_registry.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_screen.h"
#include "state/edit_state.h"

namespace gridwork {

namespace {

// The sheet context of a callback's task, made the active task when asked,
// with the widget's window made the current one; null when the task holds
// no sheet.
SSContext* EnterFromWidget(WqWidget widget, TaskId task, bool activate) {
  VfyContext(task);
  SSContext* ctx = ::WqGetSSTaskInfo(task);
  if (!ctx) return nullptr;
  if (activate) SetCurSSTask(ctx);
  SetNewSSXWin(ctx, XWinFromATMWin(widget->hostWindow), 1);
  return ctx->curWin ? ctx : nullptr;
}

SSPlatesData* StripData(SSContext* ctx) {
  return ctx->curWin ? static_cast<SSPlatesData*>(ctx->curWin->tabStripData) : nullptr;
}

const SSPlateTab* TabOf(SSContext* ctx, WqWidget widget) {
  const SSPlatesData* data = StripData(ctx);
  for (int32_t i = 0; data && data->tabs && i < data->tabCount; ++i)
    if (data->tabs[i].widget == widget) return &data->tabs[i];
  return nullptr;
}

// Whether tabs follow the last shown one.
bool TabsFollow(const SSContext* ctx) {
  const int32_t n = ctx->viewNameCount;
  return ctx->curWin->lastTab < n - 1 && ctx->curWin->firstTab < n - 1;
}

// After a scroll button moved the shown indexes.
void Relayout(SSContext* ctx, TaskId task) {
  SSPlatesDisplayIsOutOfDate(ctx, ctx->curWin->hostWindow);
  WqAllowReschedule(task);
}

// A double-quoted literal of the text: a quote or a backslash in a sheet
// name is escaped so that the name arrives as it is.
std::string Quoted(const char* text) {
  std::string out = "\"";
  for (const char* p = text; *p; ++p) {
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  return out + '"';
}

}  // namespace

void tabpushes::PPushed(WqWidget tab, TaskId task) {
  SSContext* ctx = EnterFromWidget(tab, task, true);
  if (!ctx) return;
  const int32_t shift = DezoIsShifted();
  const SSPlateTab* entry = TabOf(ctx, tab);
  if (!entry || !entry->text) return;
  const auto previous = static_cast<uint32_t>(tab->userValue);
  if (previous != 0 && TimeOfButtonPress - previous < DoubleMillisec) {
    tab->userValue = 0;
    HandlePlatesDoubleClickEvent(ctx, tab);
    return;
  }
  tab->userValue = static_cast<intptr_t>(TimeOfButtonPress);
  // A text longer than the message's field is refused, never cut or written
  // past it.
  const size_t length = std::strlen(entry->text);
  if (length >= static_cast<size_t>(kPlatePushTextSize)) return;
  auto* message = static_cast<char*>(TaskCalloc(DezoMyPid(), 1, kPlatePushLength));
  if (!message) return;
  const int32_t head[] = {kPlatePushRequest, 0, shift};
  std::memcpy(message, head, sizeof head);
  std::memcpy(message + kPlatePushText, entry->text, length);
  WqSendMes(DezoMyPid(), message, kPlatePushLength, kPlatePushMessage);
  TaskFree(DezoMyPid(), message);
}

void ssHandlePPushedMsg(SSContext* ctx, const void* push) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !push) return;
  int32_t shift = 0;
  std::memcpy(&shift, push, sizeof shift);
  const char* field = static_cast<const char*>(push) + (kPlatePushText - kPlatePushShift);
  const std::string text(field, strnlen(field, kPlatePushTextSize - 1));
  const SSCoord previous = w->currentCell;
  if (!shift) {
    MarksKill(ctx);
    SSUnSelectAllObjs(ctx);
  }
  MoxData name = WqMakeStrData(static_cast<int32_t>(text.size()), text.c_str());
  SSMoxSetSheet(ctx, name);
  WqFreeData(name);
  w = ctx->curWin;
  if (!w) return;
  if (EditIsOpen(ctx->edit) && ssPointModeOn(ctx)) {
    // A formula being typed picks the anchor's cell on the pushed sheet,
    // with shift through the sheets from the anchor's.
    SSPointMode& p = ctx->pointMode;
    const int16_t shown = w->currentCell.sheet;
    const int16_t first = shift ? p.anchor.sheet : shown;
    if (!shift) p.anchor.sheet = shown;
    w->currentCell = previous;
    SSHandlePointMode(ctx, first, p.anchor.row, p.anchor.column, p.anchor.row, p.anchor.column,
                      shown);
    DrawOpen(ctx);
    return;
  }
  if (shift) ssHandleShiftSelect(ctx, previous, w->currentCell.sheet);
}

void ssHandleShiftSelect(SSContext* ctx, SSCoord previous, int newSheet) {
  SSWindowRec* w = ctx->curWin;
  SSRange base{};
  const auto marks = static_cast<uint32_t>(w->selection);
  const int32_t count = marks ? zSizeArray(ctx, marks) : 0;
  if (count > 0)
    zReadArray(ctx, marks, nullptr, count - 1, &base);
  else
    CoordToRng(ctx, &w->currentCell, &base);
  SSRange range = base;
  range.firstSheet = static_cast<int16_t>(std::min<int>(previous.sheet, newSheet));
  range.lastSheet = static_cast<int16_t>(std::max<int>(previous.sheet, newSheet));

  const auto views = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]);
  for (int32_t i = 0; views && i < zSizeArray(ctx, views); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, views, nullptr, i, nullptr));
    auto* view = static_cast<SSView*>(ObjPtr(ctx, id));
    if (!view || view->sheet < range.firstSheet || view->sheet > range.lastSheet) continue;
    view->openCell.row = previous.row;
    view->openCell.column = previous.column;
    if (static_cast<int32_t>(id) == w->view) w->currentCell = view->openCell;
  }
  KillMark(ctx, &base);
  PutMark(ctx, &range);
  DspMarked(ctx);
  char text[513];
  DspOneRange(ctx, &range, text, sizeof text);
  ssPokeDialogs(ctx, 10301, text);
}

void HandlePlatesDoubleClickEvent(SSContext* ctx, WqWidget tab) {
  const SSPlateTab* entry = TabOf(ctx, tab);
  if (!entry || !entry->text) return;
  ssPushPopTabs(ctx, entry->text);
  MoxbNewTask("ss_change_sheet_name_dlg$", Quoted(entry->text).c_str());
}

void tabpushes::cbackNew(WqWidget button, TaskId task) {
  if (!EnterFromWidget(button, task, true)) return;
  MoxData result = 0;
  MoxCallByName("ss_new_sheet@", &result, 0);
  WqFreeData(result);
}

void tabpushes::cbackAllLeft(WqWidget button, TaskId task) {
  SSContext* ctx = EnterFromWidget(button, task, false);
  if (!ctx || ctx->curWin->firstTab <= 0) return;
  ctx->curWin->lastTab = ctx->curWin->firstTab - 1;
  ctx->curWin->firstTab = -1;
  Relayout(ctx, task);
}

void tabpushes::cbackLeft(WqWidget button, TaskId task) {
  SSContext* ctx = EnterFromWidget(button, task, false);
  if (!ctx || ctx->curWin->firstTab <= 0) return;
  --ctx->curWin->firstTab;
  Relayout(ctx, task);
}

void tabpushes::cbackRight(WqWidget button, TaskId task) {
  SSContext* ctx = EnterFromWidget(button, task, false);
  if (!ctx || !TabsFollow(ctx)) return;
  ++ctx->curWin->firstTab;
  Relayout(ctx, task);
}

void tabpushes::cbackAllRight(WqWidget button, TaskId task) {
  SSContext* ctx = EnterFromWidget(button, task, false);
  if (!ctx || !TabsFollow(ctx)) return;
  ctx->curWin->firstTab = ctx->curWin->lastTab + 1;
  Relayout(ctx, task);
}

}  // namespace gridwork
