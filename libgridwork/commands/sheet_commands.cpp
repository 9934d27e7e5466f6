// The sheet commands of macros (sheet_switch.h): a new sheet after the
// last, sheet names read and set, the list of sheets, the tab strip of the
// current window shown or hidden, and the kind of a reference text. A sheet
// is known by its name, else by its default letters; names are task blocks
// of the sheet task that pass VfyPName (3 to 32 characters).
#include "commands/sheet_switch.h"

#include <string>

#include "commands/command_table.h"
#include "display/tabs/sheet_tabs.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/names/named_ranges.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/texts.h"
#include "host/x11.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/goto_moves.h"
#include "interaction/point_mode.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/plate_record.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "state/edit_state.h"
#include "views/named_views.h"
#include "views/view_names.h"

namespace gridwork {

namespace {

constexpr size_t kSheetNameMax = 32;

// The number of a sheet argument: an integer from 0 to the last sheet.
int16_t SheetNumber(SSContext* ctx, MoxData value) {
  if (!WqIsInt(value)) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid WorkSheet number"));
  const int32_t n = WqIntFromDataPtr(value);
  if (n < 0 || n >= ctx->docGlobals->sheetCount)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid WorkSheet number"));
  return static_cast<int16_t>(n);
}

// The sheet's name, or its default letters, without the colon.
std::string SheetText(SSContext* ctx, int16_t sheet) {
  std::string text = getplatestr(ctx, sheet, false);
  if (!text.empty() && text.back() == ':') text.pop_back();
  return text;
}

void Refresh(SSContext* ctx) {
  SetDocFlag(ctx, docflag::kRedisplayPending);
  SSPlatesDisplayIsOutOfDate(ctx, -1);
}

}  // namespace

MoxData SSMoxNewSheet(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  int n = 0;
  while (n < kMaxSheets && g->handles[n] != 0) ++n;
  if (n >= kMaxSheets) {
    const std::string text =
        std::string(XLT("Allowed number of sheets is ")) + std::to_string(kMaxSheets);
    SSMoxAbort(ctx, kMsgMacroFailed, XLT("Cannot create any more sheets"), text.c_str());
  }
  if (mkplate(ctx, n) == 0) return 0;
  SSWindowRec* w = ctx->curWin;
  if (w != nullptr && EditIsOpen(ctx->edit) && !ssPointModeOn(ctx) &&
      AutoClose(ctx, nullptr) == 0) {
    SSPlatesDisplayIsOutOfDate(ctx, -1);
    return 0;
  }
  if (w != nullptr) {
    LoadView(ctx, "", n);
    GotoPlace(ctx, w->currentCell.row, w->currentCell.column, static_cast<int16_t>(n), 1);
  }
  const int index = GetView(ctx, "", n);
  const SSView* view = index >= 0 ? ssViewOf(ctx, ssViewIdAt(ctx, index, false)) : nullptr;
  if (view == nullptr) {
    SS_FAULT(ctx);
    return 0;
  }
  const std::string text = xgetviewstr(ctx, view, false, false);
  // The list is made again from the views: it may not hold every sheet yet
  // (a windowless instance makes it at its first display pass).
  ctx->viewNames = ssReCreateViewNameStrs(ctx, ctx->viewNames, ctx->viewNameCount);
  ctx->viewNameCount = getViewStrSize(ctx);
  if (w != nullptr) {
    w->firstTab = -1;
    w->lastTab = ctx->viewNameCount - 1;
  }
  Refresh(ctx);
  ssPokeDialogs(ctx, 10306, ctx->textBufs[textbuf::kFullPath]);
  return WqMakeStrData(-1, text.c_str());
}

void SSMoxSetWorkSheetName(SSContext* ctx, MoxData number, MoxData name) {
  const int16_t sheet = SheetNumber(ctx, number);
  if (!WqIsString(name)) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid WorkSheet name"));
  const std::string text = WqStrPtrFromDataPtr(name);
  SSDocGlobals* g = ctx->docGlobals;
  SSPlateRec& record = g->sheets[sheet];
  if (text.size() > kSheetNameMax || VfyPName(ctx, text.c_str()) == 0) {
    // Only the sheet's own letters may stand for a name: they take it away.
    if (IsDefPlateStr(ctx, text.c_str()) != sheet)
      SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid WorkSheet name"));
    if (record.name == nullptr) return;
    TaskFree(OwnerTask(ctx), record.name);
    record.name = nullptr;
  } else {
    for (int16_t s = 0; s < g->sheetCount; ++s)
      if (SheetText(ctx, s) == text)
        SSMoxAbort(ctx, kMsgMacroFailed, text.c_str(), XLT("Sheet name already exists"));
    char* copy = TaskText(ctx, text.c_str());
    if (copy == nullptr) return;
    TaskFree(OwnerTask(ctx), record.name);
    record.name = copy;
  }
  Refresh(ctx);
  ctx->viewNames = ssReCreateViewNameStrs(ctx, ctx->viewNames, ctx->viewNameCount);
  ctx->viewNameCount = getViewStrSize(ctx);
  SetModifiedState(ctx, 1);
}

MoxData SSMoxGetWorkSheetName(SSContext* ctx, MoxData number) {
  const int16_t sheet = SheetNumber(ctx, number);
  return WqAddStrToArray(WqMakeArray(1), 0, SheetText(ctx, sheet).c_str());
}

MoxData SSMoxGetSheets(SSContext* ctx) {
  const int32_t count = ctx->docGlobals->sheetCount;
  MoxData a = WqMakeArray(count);
  for (int16_t s = 0; s < count; ++s) a = WqAddStrToArray(a, s, SheetText(ctx, s).c_str());
  return a;
}

MoxData SSMoxGetSheetsDisplay(SSContext* ctx) {
  const SSWindowRec* w = ctx->curWin;
  return WqMakeIntData(w != nullptr && !WinFlag(w, SSWinFlag::kTabsHidden) ? -1 : 0);
}

void SSMoxSetSheetsDisplay(SSContext* ctx, MoxData show) {
  SSWindowRec* w = ctx->curWin;
  if (!WqIsInt(show) || w == nullptr) return;
  const bool on = WqIntFromDataPtr(show) != 0;
  const bool hidden = WinFlag(w, SSWinFlag::kTabsHidden);
  if (on && hidden) {
    DezoAddPlates(w->hostWindow);
    SetWinFlag(w, SSWinFlag::kTabsHidden, false);
  } else if (!on && !hidden) {
    DezoRemovePlates(w->hostWindow);
    SetWinFlag(w, SSWinFlag::kTabsHidden);
    SSFreePlatesWidgetStuff(ctx);
  }
  SSJVSetVariable(ctx, 4, on ? 1 : 0);
}

MoxData SSMoxGetSelectionType(SSContext* ctx, MoxData text) {
  if (!WqIsString(text)) return 0;
  const char* t = WqStrPtrFromDataPtr(text);
  MoxData kind = 0;
  if (VfyPrompt(ctx, static_cast<int>(SSPromptKind::kRows), t, 1) == 0)
    kind = WqMakeIntData(27);
  else if (VfyPrompt(ctx, static_cast<int>(SSPromptKind::kColumns), t, 1) == 0)
    kind = WqMakeIntData(7);
  else if (VfyPrompt(ctx, static_cast<int>(SSPromptKind::kCellOrRange), t, 1) == 0)
    kind = WqMakeIntData(2);
  ctx->display.pendingError.number = 0;  // the checks' messages are not the caller's
  return kind;
}

namespace cmdentry {
MoxData SSMoxNewSheet(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxNewSheet(ctx);
}
MoxData SSMoxSetWorkSheetName(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxSetWorkSheetName(ctx, a[1], a[2]);
  return 0;
}
MoxData SSMoxGetWorkSheetName(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetWorkSheetName(ctx, a[1]);
}
MoxData SSMoxGetSheets(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetSheets(ctx);
}
MoxData SSMoxGetSheetsDisplay(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetSheetsDisplay(ctx);
}
MoxData SSMoxSetSheetsDisplay(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxSetSheetsDisplay(ctx, a[1]);
  return 0;
}
MoxData SSMoxGetSelectionType(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  return gridwork::SSMoxGetSelectionType(ctx, a[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
