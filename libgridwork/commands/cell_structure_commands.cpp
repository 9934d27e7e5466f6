// Clearing and shifting cells from macros (structure_commands.h): the
// ranges of a list emptied with or without their formats (or the selected
// objects deleted instead), cells inserted by shifting the used area right
// or down, and cells deleted by closing the gap. Each change is one undo
// step of its kind; a refused one leaves nothing to undo.
#include "commands/structure_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/java/java_bridge.h"
#include "display/paint/selection_highlight.h"
#include "display/row_col_sizes.h"
#include "display/sheet_locks.h"
#include "formula/command_prompt.h"
#include "formula/range_lists.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "model/cell_kinds.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/used_bounds.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_life.h"
#include "objects/object_screen.h"
#include "restructure/cell_moves.h"
#include "restructure/range_clear.h"

namespace gridwork {

namespace {

constexpr int kMaxListText = 1000;

std::string TextOf(MoxData value) {
  return WqIsString(value) ? std::string(WqStrPtrFromDataPtr(value)) : std::string();
}

// One reference of any kind, read and clamped; its check's message raised.
SSRange OneReference(SSContext* ctx, const std::string& text) {
  if (const int32_t msg = VfyPrompt(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), 1))
    SSMoxAbort(ctx, msg, text.c_str(), nullptr);
  SSRange r{};
  Read1(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &r);
  ssVfyRange(ctx, &r);
  return r;
}

void Grow(SSRange* bound, const SSRange& r) {
  bound->firstRow = std::min(bound->firstRow, r.firstRow);
  bound->firstSheet = std::min(bound->firstSheet, r.firstSheet);
  bound->lastRow = std::max(bound->lastRow, r.lastRow);
  bound->lastColumn = std::max(bound->lastColumn, r.lastColumn);
  bound->lastSheet = std::max(bound->lastSheet, r.lastSheet);
}

void ResizeRows(SSContext* ctx, const SSRange& bound) {
  if (!SSAutoResizeRows) return;
  AutoResizeRows(ctx, &bound);
  SetFlag(ctx, ctxflag::kAutoResizePending);
}

void RepaintSelections(SSContext* ctx) {
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    DspMarked(ctx);
  }
  SSResetCurWin(ctx);
}

// The selection set aside while the command's ranges are selected, and put
// back after; without one the command's ranges stay selected.
class SelectionAside {
 public:
  explicit SelectionAside(SSContext* ctx) : ctx_(ctx) {
    if (ctx->curWin != nullptr && InfoMarks(ctx, 0) > 0) ssCopyAndKillMarks(ctx, &held_);
  }
  ~SelectionAside() {
    if (held_ != 0) ssCopyAndKillMarks(ctx_, &held_);
  }
  bool held() const { return held_ != 0; }
  SelectionAside(const SelectionAside&) = delete;
  SelectionAside& operator=(const SelectionAside&) = delete;

 private:
  SSContext* ctx_;
  int32_t held_ = 0;
};

// Empties the ranges of the list with the put kind (999 with formats, 997
// keeping them) under the undo kind.
void ClearList(SSContext* ctx, const std::string& text, SSUndoKind kind, int putKind) {
  UndoStart(ctx, kind);
  SSRange bound{kMaxRows, 0, 0, kMaxSheets, 0, 0};
  {
    SelectionAside aside(ctx);
    int position = 0;
    SSRange r{};
    std::vector<SSRange> ranges;
    while (ReadPrompt(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &r, &position) ==
           kPromptItem) {
      ssVfyRange(ctx, &r);
      Grow(&bound, r);
      PutMark(ctx, &r);
      ranges.push_back(r);
    }
    ClearOrDelete(ctx, putKind);
    // The clear takes each range off the selection as it goes; without a
    // selection of the user's the command's ranges stay selected.
    if (!aside.held() && ctx->curWin != nullptr) {
      MarksKill(ctx);
      for (const SSRange& cleared : ranges) PutMark(ctx, &cleared);
    }
    UndoEnd(ctx);
    SetDocFlag(ctx, docflag::kRedisplayPending);
    SetFlag(ctx, ctxflag::kDisplayWanted);
    if (bound.firstRow <= bound.lastRow) ResizeRows(ctx, bound);
  }
  RepaintSelections(ctx);
}

std::string ListText(SSContext* ctx, MoxData args) {
  std::string text = TextOf(WqArrayElement(args, 0)).substr(0, kMaxListText);
  if (const int32_t msg = VfyPrompt(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), 0))
    SSMoxAbort(ctx, msg, text.c_str(), nullptr);
  return text;
}

// The last used row (rows) or column of the document.
int32_t LastUsed(SSContext* ctx, bool rows) {
  ComputeBounds(ctx);
  return rows ? ctx->docGlobals->lastRow : ctx->docGlobals->lastColumn;
}

}  // namespace

void SSMoxClearCells(SSContext* ctx, MoxData args) {
  const std::string text = ListText(ctx, args);
  SSWindowRec* w = ctx->curWin;
  if (w != nullptr && NumOfSelectedObjs(ctx) > 0) {
    SetWinFlag(w, SSWinFlag::kEditLineRefresh);
    SSDelAllSelectedObjs(ctx, w->currentCell.sheet);
    UndoStart(ctx, SSUndoKind::kNone);
    SSJVReportObjects(ctx);
    return;
  }
  ClearList(ctx, text, SSUndoKind::kRemove, Kind(SSCellKind::kRemove));
  ssPokeDialogs(ctx, 10301, text.c_str());
  if (ctx->curWin != nullptr) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
}

void SSMoxBlankCells(SSContext* ctx, MoxData args) {
  const std::string text = ListText(ctx, args);
  ClearList(ctx, text, SSUndoKind::kBlank, Kind(SSCellKind::kClearBlank));
  if (ctx->curWin != nullptr) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
}

void SSMoxInsertCells(SSContext* ctx, MoxData range, MoxData count, MoxData direction,
                      MoxData after) {
  const int32_t n = WqIntFromDataPtr(count);
  const int32_t d = WqIntFromDataPtr(direction);
  if (!WqIsString(range) || n <= 0 || (d != 0 && d != 1)) return;
  const bool right = d == 1;
  SSRange r = OneReference(ctx, TextOf(range));
  if (after != 0 && WqIntFromDataPtr(after) != 0) {
    if (right)
      ++r.firstColumn;
    else
      ++r.firstRow;
  }
  const int32_t edge = right ? kMaxColumns - 1 - n : kMaxRows - 1 - n;
  const int32_t last = LastUsed(ctx, !right);
  const int32_t limit = std::min(edge, last);
  const int32_t start = right ? r.firstColumn : r.firstRow;
  if (limit <= start || limit < last)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Attempt to paste beyond end of spreadsheeet"));
  SSRange source = r, target = r;
  if (right) {
    source.lastColumn = static_cast<int16_t>(limit);
    target.firstColumn = static_cast<int16_t>(r.firstColumn + n);
  } else {
    source.lastRow = limit;
    target.firstRow = r.firstRow + n;
  }
  if (ssCheckRngForSheetLock(ctx, &target)) ssMoxThrowSheetLockError(ctx, -1);
  UndoStart(ctx, SSUndoKind::kInsertCells);
  if (DoPasteCut(ctx, &source, &target, 0) == 0) {
    UndoStart(ctx, SSUndoKind::kNone);
    UndoEnd(ctx);
    return;
  }
  UndoEnd(ctx);
  SetDocFlag(ctx, docflag::kRedisplayPending);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  SSRange rows = source;
  Grow(&rows, target);
  ResizeRows(ctx, rows);
}

void SSMoxDeleteCells(SSContext* ctx, MoxData range, MoxData count, MoxData direction) {
  const int32_t n = WqIntFromDataPtr(count);
  const int32_t d = WqIntFromDataPtr(direction);
  if (!WqIsString(range) || n <= 0 || (d != 0 && d != 1)) return;
  const bool left = d == 1;
  const SSRange r = OneReference(ctx, TextOf(range));
  if (ssCheckRngForSheetLock(ctx, &r)) ssMoxThrowSheetLockError(ctx, -1);
  UndoStart(ctx, SSUndoKind::kDeleteCells);
  SSRange source{}, target{};
  for (int sheet = r.firstSheet; sheet <= r.lastSheet; ++sheet) {
    SSRange part = r;
    part.firstSheet = part.lastSheet = static_cast<int16_t>(sheet);
    {
      SelectionAside aside(ctx);
      PutMark(ctx, &part);
      ClearOrDelete(ctx, Kind(SSCellKind::kRemove));
      if (ctx->curWin != nullptr) MarksKill(ctx);
    }
    SSCoord used{}, data{};
    ssComputeBounds(ctx, sheet, sheet, &used, &data);
    source = target = part;
    // The gap closes from the cells beyond it; the target never ends before
    // its start, whatever the count.
    if (left) {
      const int32_t from = r.firstColumn + n;
      const int32_t to = std::min<int32_t>(used.column, kMaxColumns - 1);
      if (from > to) continue;
      source.firstColumn = static_cast<int16_t>(from);
      source.lastColumn = static_cast<int16_t>(to);
      target.lastColumn = static_cast<int16_t>(std::max<int32_t>(r.firstColumn, kMaxColumns - n));
    } else {
      const int32_t from = r.firstRow + n;
      const int32_t to = std::min<int32_t>(used.row, kMaxRows - 1);
      if (from > to) continue;
      source.firstRow = from;
      source.lastRow = to;
      target.lastRow = std::max<int32_t>(r.firstRow, kMaxRows - n);
    }
    if (DoPasteCut(ctx, &source, &target, 0) == 0) {
      UndoStart(ctx, SSUndoKind::kNone);
      UndoEnd(ctx);
      return;
    }
  }
  UndoEnd(ctx);
  RepaintSelections(ctx);
  SetDocFlag(ctx, docflag::kRedisplayPending);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  SSRange rows = r;
  Grow(&rows, source);
  ResizeRows(ctx, rows);
}

namespace cmdentry {
MoxData SSMoxClearCells(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxClearCells(ctx, a[1]);
  return 0;
}
MoxData SSMoxBlankCells(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxBlankCells(ctx, a[1]);
  return 0;
}
MoxData SSMoxInsertCells(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxInsertCells(ctx, a[1], a[2], a[3], a[4]);
  return 0;
}
MoxData SSMoxDeleteCells(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxDeleteCells(ctx, a[1], a[2], a[3]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
