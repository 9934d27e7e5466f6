// The writing side of the cell value commands: a cell typed in, macro data
// put by reference, by name or into real-time rows, and blocks of data
// written over a range. Messages of the cell entry are deferred while the
// command runs and raised as 4135 with their text.
#include <cstring>
#include <string>

#include "commands/cell_values.h"
#include "commands/command_table.h"
#include "display/formats/range_state.h"
#include "display/paint/display_pass.h"
#include "display/sheet_locks.h"
#include "formula/arrays/array_formulas.h"
#include "formula/arrays/array_grid.h"
#include "formula/arrays/array_values.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/eval/host_values.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "formula/typed_input.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/key_bindings.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "restructure/range_clear.h"

namespace gridwork {
namespace {

constexpr int kCellRefMax = 512;
constexpr int kRtSheet = 257;

int SpecialKind(MoxData value) { return WqSSIsNa(value) ? 205 : 206; }

void PutKind(SSContext* ctx, const SSCoord* at, int kind, double value, int32_t text) {
  PutCell(ctx, kPutCheckLimit, at, kind, value, text, 0, 0);
}

// The text of a deferred entry message, raised as 4135.
void RaiseDeferred(SSContext* ctx) {
  const SSPendingMacroError& e = ctx->display.pendingError;
  if (e.number == 0) return;
  const std::string text = e.text != nullptr ? e.text : "";
  ssInitMoxErrorVars(ctx);
  SSMoxAbort(ctx, kMsgMacroFailed, nullptr, text.c_str());
}

// Enters text at the cell as typed input, the cell made current meanwhile.
int TypeInto(SSContext* ctx, const SSCoord* at, const char* text) {
  if (ctx->curWin == nullptr) return 0;
  const SSCoord saved = ctx->curWin->currentCell;
  ctx->curWin->currentCell = *at;
  const int ok = LoadCell(ctx, text);
  ctx->curWin->currentCell = saved;
  return ok;
}

}  // namespace

void putMoxDatumToCell(SSContext* ctx, MoxData datum, const SSCoord* target, int level) {
  if (datum == 0) {
    PutKind(ctx, target, 205, 0.0, 0);
  } else if (WqIsArray(datum)) {
    if (level >= 2) return;
    const int32_t n = WqArraySize(datum);
    for (int32_t i = 0; i < n; ++i) {
      SSCoord at = *target;
      if (level == 0)
        at.row += i;
      else
        at.column = static_cast<int16_t>(at.column + i);
      if (at.row > 32766 || at.column > 701) break;
      putMoxDatumToCell(ctx, WqArrayElement(datum, i), &at, level + 1);
    }
  } else if (WqIsString(datum)) {
    const uint32_t id = mkshared(ctx, WqStrPtrFromDataPtr(datum));
    if (PutCell(ctx, kPutCheckLimit, target, 201, 0.0, static_cast<int32_t>(id), 0, 0) == 0)
      strfree(ctx, id);
  } else if (WqIsNumber(datum)) {
    PutKind(ctx, target, 200, WqFloatFromDataPtr(datum), 0);
  } else if (WqIsBinary(datum)) {
    PutKind(ctx, target, SpecialKind(datum), 0.0, 0);
  }
}

void SSMoxPutCell(SSContext* ctx, MoxData args) {
  const char* refText = WqStrPtrFromArray(args, 0);
  if (std::strlen(refText) > static_cast<size_t>(kCellRefMax))
    SSMoxAbort(ctx, kMsgBadReference, nullptr, nullptr);
  const std::string reference = refText;
  const MoxData input = WqArrayElement(args, 1);
  const bool special = WqIsBinary(input) != 0;
  const std::string text = special ? std::string() : WqStrPtrFromArray(args, 1);
  if (text.size() > static_cast<size_t>(kCellTextMax))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Cell text too long"));
  const int redisplay = WqIntFromArray(args, 2);
  const int override = WqIntFromArray(args, 3);
  SSRange range{};
  if (PrsArea(ctx, reference.c_str(), &range) == 0)
    SSMoxAbort(ctx, kMsgBadReference, reference.c_str(), nullptr);
  const bool savedOverride = DocFlag(ctx, docflag::kProtectOverride);
  if (override != 0) SetDocFlag(ctx, docflag::kProtectOverride);
  ctx->display.pendingError.number = 0;
  ctx->display.pendingError.commandRunning = 1;
  const SSCoord target{range.firstRow, range.firstColumn, range.firstSheet};
  UndoStart(ctx, SSUndoKind::kEntry);
  if (special) {
    PutKind(ctx, &target, SpecialKind(input), 0.0, 0);
  } else if (TypeInto(ctx, &target, text.c_str()) == 0) {
    UndoStart(ctx, SSUndoKind::kNone);
  }
  SetDocFlag(ctx, docflag::kProtectOverride, savedOverride);
  if (ctx->display.pendingError.number != 0) {
    UndoStart(ctx, SSUndoKind::kNone);
    UndoEnd(ctx);
    RaiseDeferred(ctx);
  }
  UndoEnd(ctx);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (redisplay != 0 && WqSSFuncCallCounter(DezoMyPid()) == 0) {
    if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
    if (!TestFlag(ctx, ctxflag::kDisplayDisabled)) SSUpdateDisplay(ctx);
    SSRepost(ctx, 1);
  }
}

void SSMoxPutData(SSContext* ctx, MoxData modeArg, MoxData items) {
  if (DocFlag(ctx, docflag::kClosing)) return;
  const int mode = WqIntFromDataPtr(modeArg);
  const int32_t n = WqArraySize(items);
  for (int32_t i = 0; i < n; ++i) {
    const MoxData item = WqArrayElement(items, i);
    if (mode == 1) {
      SSRange r{};
      if (PrsCell(ctx, WqStrPtrFromArray(item, 0), &r) == 0) continue;
      const SSCoord at{r.firstRow, r.firstColumn, r.firstSheet};
      putMoxDatumToCell(ctx, WqArrayElement(item, 1), &at, 0);
    } else if (mode == 2) {
      const uint32_t name = GetNameID(ctx, WqStrPtrFromArray(item, 0));
      if (name == 0) continue;
      const SSCoord origin = ctx->curWin != nullptr ? ctx->curWin->currentCell : SSCoord{};
      SSRange r{};
      getRngFromNameId(ctx, name, &r, origin);
      const int32_t column = r.firstColumn + WqIntFromArray(item, 2);
      if (column < 0 || column > 701) continue;  // the offset leaves the grid
      const SSCoord at{r.firstRow, static_cast<int16_t>(column), r.firstSheet};
      putMoxDatumToCell(ctx, WqArrayElement(item, 1), &at, 0);
    } else if (mode == 3) {
      const int32_t row = WqIntFromArray(item, 0);
      const uint32_t state = GetCell(ctx, 0, row, kRtSheet);
      if (state == 0) continue;
      SSCell* cell = CellPtr(ctx, state);
      if (cell->value == 2.0) cell->value = 0.0;
      ssNoteCellsChanged(ctx);
      const MoxData data = WqArrayElement(item, 1);
      const MoxData columns = WqArrayElement(item, 2);
      if (WqIsArray(columns)) {
        for (int32_t k = 0; k < WqArraySize(columns); ++k) {
          const SSCoord at{row, static_cast<int16_t>(WqIntFromArray(columns, k) + 2), kRtSheet};
          putMoxDatumToCell(ctx, WqArrayElement(data, k), &at, 0);
        }
      } else {
        const SSCoord at{row, static_cast<int16_t>(WqIntFromDataPtr(columns) + 2), kRtSheet};
        putMoxDatumToCell(ctx, data, &at, 0);
      }
      // The cells that use the item compute again and depend on it anew.
      ssSenseScan(ctx, state);
      ssRemoveMyBackPtrs(ctx, state);
    }
    // Other modes do nothing.
  }
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

void SSMoxPutRange(SSContext* ctx, MoxData reference, MoxData data, MoxData keep,
                   MoxData overrideArg, MoxData goTo) {
  if (!WqIsString(reference)) return;
  const std::string text = WqStrPtrFromDataPtr(reference);
  if (const int32_t msg = VfyPrompt(ctx, 1, text.c_str(), 0); msg != 0)
    SSMoxAbort(ctx, msg, text.c_str(), nullptr);
  SSRange target{};
  const bool single = PrsCell(ctx, text.c_str(), &target) != 0;
  if (!single && PrsArea(ctx, text.c_str(), &target) == 0)
    SSMoxAbort(ctx, kMsgBadRange, text.c_str(), nullptr);
  const bool clear = !(keep != 0 && WqIntFromDataPtr(keep) != 0);
  const bool override = WqIntFromDataPtr(overrideArg) != 0;
  if (ssCheckRngForSheetLock(ctx, &target)) ssMoxThrowSheetLockError(ctx, -1);
  if (!override && RngContainsProtectedCells(ctx, &target) != 0)
    SSMoxAbort(ctx, kMsgRangeProtected, text.c_str(), nullptr);
  if (single || !clear) {
    if (RangeContainsArrayOutput(ctx, &target))
      SSMoxAbort(ctx, kMsgTargetProtected, nullptr,
                 XLT("Range intersects output from array formula"));
  } else if (RangeDelete(ctx, &target, 997, 0) == 0) {
    return;
  }
  const int32_t endColumn = single ? 701 : target.lastColumn;
  const int32_t endRow = single ? 32766 : target.lastRow;
  const int32_t endSheet = single ? 255 : target.lastSheet;

  int32_t planes = 0, rows = 0, columns = 0;
  if (getArrayDimensions(ctx, data, &planes, &rows, &columns) == 0) return;
  // A flat list becomes one column down a one-column target, else one row.
  MoxData reshaped = 0;
  MoxData sheets = data;
  bool threeLevels = planes > 1 || WqIsArray(WqArrayElement(WqArrayElement(data, 0), 0));
  bool flat = !WqIsArray(WqArrayElement(data, 0));
  if (flat) {
    threeLevels = false;
    const int32_t n = WqArraySize(data);
    reshaped = WqMakeArray(0);
    if (single || target.firstColumn == target.lastColumn) {
      const int32_t height = single ? 1 : target.lastRow - target.firstRow + 1;
      for (int32_t i = 0; i < n && i < height; ++i) {
        MoxData row = WqMakeArray(0);
        row = WqAddDataToArray(row, 0, WqArrayElement(data, i));
        reshaped = WqWriteArray(reshaped, i, row);
      }
    } else {
      reshaped = WqAddDataToArray(reshaped, 0, data);
    }
  }
  const SSPendingMacroError savedError = ctx->display.pendingError;
  (void)savedError;
  const bool savedOverride = DocFlag(ctx, docflag::kProtectOverride);
  SetDocFlag(ctx, docflag::kProtectOverride, override);
  struct Restore {
    SSContext* ctx;
    bool on;
    MoxData reshaped;
    ~Restore() {
      SetDocFlag(ctx, docflag::kProtectOverride, on);
      WqFreeData(reshaped);
    }
  } restore{ctx, savedOverride, reshaped};

  const int32_t sheetCount = threeLevels ? WqArraySize(data) : 1;
  for (int32_t j = 0; j < sheetCount && target.firstSheet + j <= endSheet; ++j) {
    const MoxData sheetData = reshaped != 0 ? reshaped
                              : threeLevels ? WqArrayElement(sheets, j)
                                            : data;
    if (sheetData == 0) continue;
    const int32_t rowCount = WqArraySize(sheetData);
    for (int32_t i = 0; i < rowCount && target.firstRow + i <= endRow; ++i) {
      const MoxData rowData = WqArrayElement(sheetData, i);
      if (rowData == 0 && !clear) continue;
      const int32_t columnCount = WqArraySize(rowData);
      for (int32_t k = 0; k < columnCount && target.firstColumn + k <= endColumn; ++k) {
        const MoxData datum = WqArrayElement(rowData, k);
        if (datum == 0 && !(single && clear)) continue;
        const SSCoord at{target.firstRow + i, static_cast<int16_t>(target.firstColumn + k),
                         static_cast<int16_t>(target.firstSheet + j)};
        PutMoxDataInCell(ctx, datum, &at, 0, 1);
      }
    }
  }
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (goTo != 0 && WqIntFromDataPtr(goTo) != 0 && ctx->curWin != nullptr)
    ctx->curWin->currentCell = SSCoord{target.firstRow, target.firstColumn, target.firstSheet};
}

namespace cmdentry {
MoxData SSMoxPutCell(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxPutCell(ctx, a[1]);
  return 0;
}
MoxData SSMoxPutData(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxPutData(ctx, a[1], a[2]);
  return 0;
}
MoxData SSMoxPutRange(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxPutRange(ctx, a[1], a[2], a[3], a[4], a[5]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
