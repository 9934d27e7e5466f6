// Reading one cell's value for worksheet functions, charts and macro
// commands; the macro array of a range's values; the explanation record.
#include "formula/eval/value_access.h"

#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/evaluator.h"
#include "formula/recalc/dependency_grid.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {

// Turns a cell's kind into number, text, error or empty flags, calculating an obsolete cell first
// when the mode or the caller asks for it. The range reader runs this for each cell with force set
// and nests the results by sheet, row and column. Explanation goes through the help record in the
// context's calcStack: ssExplainCell arms it with a cell id before CalcCell runs, HelpInfo fills
// it at most once, and ssExplainCell then reads and disarms it.
int ssGetCellValue(SSContext* ctx, int32_t asking, int16_t column, int32_t row, int16_t sheet,
                   SSCellValue* out, int force) {
  *out = SSCellValue{};
  const uint32_t id = GetCell(ctx, column, row, sheet);
  if (id == 0) {
    out->flags = kValueEmpty;
    return 36;
  }
  out->cell = static_cast<int32_t>(id);
  SSCell* cell = CellPtr(ctx, id);
  if ((ctx->docGlobals->calcMode == 1 || force) && (cell->flags & cellflag::kObsolete)) {
    const SSCoord addr{row, column, sheet};
    int32_t origin = asking;
    double value = 0.0;
    const int r = ssArgCalcCell(ctx, id, &addr, &origin, &value, nullptr);
    if (r < 36) {
      out->flags = kValueError;
      out->status = r;
      return r;
    }
    // The record is looked up again by id, so the switch does not rest on a pointer taken before
    // the calculation.
    cell = CellPtr(ctx, id);
  }
  switch (cell->kind) {
    case 100:
    case 102:
    case 200:
      out->value = cell->value;
      out->flags = kValueNumber;
      return 36;
    case 101:
    case 201: {
      // Kind 101 carries its string id in the numeric field, so a value of 57.0 becomes id 57;
      // kind 201 carries it in objId.
      const uint32_t sid = cell->kind == 101
                               ? static_cast<uint32_t>(static_cast<int64_t>(cell->value))
                               : static_cast<uint32_t>(cell->objId);
      out->string = static_cast<int32_t>(sid);
      out->text = SharedText(ctx, sid);
      out->flags = kValueText;
      return 36;
    }
    // Returns 36 like a missing cell, but out->cell is already set, which tells the two apart.
    case 204:
      out->flags = kValueEmpty;
      return 36;
    case 105:
    case 205:
      out->flags = kValueError;
      out->status = 3;
      return 3;
    default:
      out->flags = kValueError;
      out->status = 4;
      return 4;
  }
}

MoxData ssGetRangeVals(SSContext* ctx, const SSRange* range, int options) {
  const int32_t sheets = range->lastSheet - range->firstSheet + 1;
  const int32_t rows = range->lastRow - range->firstRow + 1;
  const int32_t columns = range->lastColumn - range->firstColumn + 1;
  // A reversed range yields 0 before any array is made: rows 5 to 3 count as 3 - 5 + 1 = -1.
  if (sheets < 1 || rows < 1 || columns < 1) return 0;
  const int32_t asking = ctx->calcStack.current.cellId;
  MoxData outer = WqMakeArray(sheets);
  for (int32_t s = 0; s < sheets; ++s) {
    MoxData plane = WqMakeArray(rows);
    for (int32_t r = 0; r < rows; ++r) {
      MoxData line = WqMakeArray(columns);
      for (int32_t c = 0; c < columns; ++c) {
        SSCellValue cv;
        // The return code is dropped because cv.flags already carries the outcome.
        ssGetCellValue(ctx, asking, static_cast<int16_t>(range->firstColumn + c),
                       range->firstRow + r, static_cast<int16_t>(range->firstSheet + s), &cv, 1);
        if (cv.flags & kValueNumber) {
          line = WqAddDblToArray(line, c, cv.value);
        } else if ((cv.flags & kValueText) && cv.text) {
          line = WqAddStrToArray(line, c, cv.text);
        } else if ((cv.flags & kValueError) && (options & kRangeValsErrors)) {
          line = WqWriteArray(line, c, cv.status == 3 ? WqSSMakeNaData() : WqSSMakeErrorData());
        }
      }
      plane = WqWriteArray(plane, r, line);
    }
    outer = WqWriteArray(outer, s, plane);
  }
  // For one sheet the plane itself is returned, so only the outer array is freed and its contents
  // live on.
  if (WqArraySize(outer) >= 2) return outer;
  const MoxData single = WqArrayElement(outer, 0);
  WqFreeArrayButNotContents(outer);
  return single;
}

MoxData getRangeVals(SSContext* ctx, const SSRange* range) { return ssGetRangeVals(ctx, range, 0); }

void HelpInfo(SSContext* ctx, int32_t cellId, int32_t code, int16_t column, int32_t row,
              int16_t sheet) {
  SSHelpRecord& h = ctx->calcStack.help;
  // The recalculation may report on other cells too; those are ignored, and so is a second report
  // for the armed cell.
  if (cellId != h.cellId || h.recorded) return;
  h.recorded = 1;
  h.code = code;
  h.column = column;
  h.row = row;
  h.sheet = sheet;
}

int32_t ssExplainCell(SSContext* ctx, const SSCoord* addr) {
  const uint32_t id = GetCell(ctx, addr->column, addr->row, addr->sheet);
  if (id == 0) return 0;
  if (CellPtr(ctx, id)->flags & cellflag::kObsolete) return 18;
  // Kept so that SetType can put the kind back after the recalculation.
  const int16_t kind = CellPtr(ctx, id)->kind;
  ssMakeCellObs(ctx, id, 1);
  SSHelpRecord& h = ctx->calcStack.help;
  h = SSHelpRecord{};
  h.cellId = static_cast<int32_t>(id);
  CalcCell(ctx, id, addr->column, addr->row, addr->sheet);
  SetType(ctx, id, kind, 1);
  int32_t code = h.recorded ? h.code : 0;
  // Code 7 recorded at the explained cell's own position becomes 2; recorded at another position
  // it stays 7.
  if (code == 7 && h.column == addr->column && h.row == addr->row && h.sheet == addr->sheet)
    code = 2;
  h.cellId = 0;
  return code;
}

}  // namespace gridwork
