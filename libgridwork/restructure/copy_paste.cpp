// Copy and paste. A paste walks the source in the direction that never
// overwrites a source cell still to be read (an overlapping target), and
// checks every pasted formula in the check-only mode of the reference fixer,
// which turns references that fall off the grid into invalid references.
#include "restructure/copy_paste.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/column_widths.h"
#include "display/formats/format_ranges.h"
#include "display/formats/range_state.h"
#include "display/pointer_shapes.h"
#include "display/row_col_sizes.h"
#include "display/sheet_locks.h"
#include "files/splice_loader.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/range_text.h"
#include "formula/eval/evaluator.h"
#include "formula/range_lists.h"
#include "host/selection.h"
#include "host/texts.h"
#include "host/x11.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/formula_tokens.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/range_overlap.h"
#include "model/selection_marks.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "restructure/cell_moves.h"
#include "restructure/ref_adjust.h"
#include "restructure/transfers.h"

namespace gridwork {
namespace {

// Copies or cuts the marked range and pastes it, with a choice of contents, formats or values and
// of swapping two dimensions. CopyMarked only records the range and its state in the document
// globals; PasteAtMark later sends a cut to PasteCut and a copy to MultiPaste, which tiles each
// target with PasteCopy, which in turn calls pasteCell for each position. SSPasteSelection enters
// at MultiPaste after setting the copied range itself. Touched blocks are cleared before a paste
// and worked off after it, so that parked formulas are restored.
constexpr int64_t kMaxPasteCells = 32767;

// SSRange lists first row, last row, first column, first sheet, last column, last sheet, in that
// order; the initializers below rely on it.
const SSRange kGrid{0, kMaxRows - 1, 0, 0, kMaxColumns - 1, 255};

int32_t extent(int32_t first, int32_t last) { return last - first + 1; }

// The extents of the pasted block: rows, columns, sheets.
struct Extents {
  int32_t rows, cols, sheets;
};
// A block of 2 rows and 5 columns comes out as 5 rows and 2 columns under kRowsColumns.
Extents pastedExtents(const SSRange* s, int transpose) {
  Extents e{extent(s->firstRow, s->lastRow), extent(s->firstColumn, s->lastColumn),
            extent(s->firstSheet, s->lastSheet)};
  if (transpose == transposition::kRowsColumns) std::swap(e.rows, e.cols);
  if (transpose == transposition::kRowsSheets) std::swap(e.rows, e.sheets);
  if (transpose == transposition::kColumnsSheets) std::swap(e.cols, e.sheets);
  return e;
}

// The target of the source offsets (row, column, sheet) under the transpose.
SSCoord targetOf(const SSRange* t, int32_t dr, int32_t dc, int32_t ds, int transpose) {
  // Offsets are swapped, not coordinates: under kRowsColumns the source cell 1 row down and 3
  // columns across lands 3 rows down and 1 column across from the target corner.
  if (transpose == transposition::kRowsColumns) std::swap(dr, dc);
  if (transpose == transposition::kRowsSheets) std::swap(dr, ds);
  if (transpose == transposition::kColumnsSheets) std::swap(dc, ds);
  return SSCoord{t->firstRow + dr, static_cast<int16_t>(t->firstColumn + dc),
                 static_cast<int16_t>(t->firstSheet + ds)};
}

// Gives a format to a position that holds no cell, by way of the slot list of its row.
void setSlot(SSContext* ctx, const SSCoord& at, int dex) {
  addNoteCellToRowList(ctx, ssGetRowColFormat(ctx, at.sheet, at.row, 1), at.sheet, at.row,
                       at.column, SlotForAttr(static_cast<uint16_t>(dex)));
}

void runTouched(SSContext* ctx) {
  SSMoveState& m = ctx->moves;
  // Dropping the flag below makes a second call harmless: PasteAtMark calls this again after
  // MultiPaste has already done so.
  if (!m.touchedSet) return;
  TouchedAction(ctx, m.touched[0], m.touched[1], m.touched[2], &UnGorch, nullptr, 1);
  m.touchedSet = 0;
  m.parkedFormulas = 0;
}

// Bitmaps and flag are cleared together; a flag left over from an earlier paste would set off a
// pass in runTouched for nothing.
void clearTouched(SSContext* ctx) {
  ssClearTouched(ctx);
  ctx->moves.touchedSet = 0;
}

void pasteCell(SSContext* ctx, const SSRange* s, const SSRange* t, const SSCoord& from,
               const SSCoord& to, int mode, int transpose, bool rowCol) {
  const uint32_t id = GetCell(ctx, from.column, from.row, from.sheet);
  const uint32_t held = GetCell(ctx, to.column, to.row, to.sheet);
  // An empty source still acts on the target, differently by mode: everything clears the cell and
  // brings the format, contents and values clear the cell but keep its format, and formats alone
  // leaves the contents.
  if (id == 0) {
    if (mode == pastemode::kAll) {
      RemoveCell(ctx, &to);
      const int dex = rowCol ? getEmptyCellDexInRow(ctx, &from) : getEmptyCellDex(ctx, &from);
      if (dex >= 0) setSlot(ctx, to, dex);
    } else if (mode == pastemode::kContents || mode == pastemode::kValues) {
      if (held != 0) {
        // The attribute has to be read before RemoveCell, after which the cell is gone; it is then
        // put back as the format of the empty position.
        const uint16_t attr = CellPtr(ctx, held)->attr;
        RemoveCell(ctx, &to);
        setSlot(ctx, to, attr);
      }
    } else {
      // With no format at the source (a negative index), a target cell gets the default attribute
      // while an empty target is left alone.
      int dex =
          rowCol && held == 0 ? getEmptyCellDexInRow(ctx, &from) : getEmptyCellDex(ctx, &from);
      if (held != 0)
        ssNoteSetCellAttrDex(ctx, held, &to,
                             static_cast<uint16_t>(dex < 1 ? ctx->defAttrDex : dex));
      else if (dex >= 0)
        setSlot(ctx, to, dex);
    }
    return;
  }
  SSCell* c = CellPtr(ctx, id);
  // Values mode copies the stored result, so an outdated cell is calculated before GetPutInfo
  // reads it.
  if (mode == pastemode::kValues && (c->flags & cellflag::kObsolete) != 0)
    CalcCell(ctx, id, from.column, from.row, from.sheet);
  SSPutRecord rec{};
  GetPutInfo(ctx, id, mode, &rec);
  int array = 0;
  SSRange output{};
  // A cell of an array formula brings its output range along. The range is transposed about the
  // source corner, shifted to the target and entered as a new array range.
  if ((mode == pastemode::kAll || mode == pastemode::kContents) &&
      getThisArrayRange(ctx, id, &output)) {
    transposeRng(ctx, &output, s, transpose);
    const int32_t dRow = t->firstRow - s->firstRow;
    const int dCol = t->firstColumn - s->firstColumn, dSheet = t->firstSheet - s->firstSheet;
    output.firstRow += dRow;
    // The ends are cut to the pasted block, since the copied part can be smaller than the array's
    // output: output rows 0 to 4 of which only 0 and 1 are copied to row 10 would reach 14, and
    // are cut to 11.
    output.lastRow = std::min(output.lastRow + dRow, t->lastRow);
    output.firstColumn = static_cast<int16_t>(output.firstColumn + dCol);
    output.lastColumn =
        static_cast<int16_t>(std::min<int>(output.lastColumn + dCol, t->lastColumn));
    output.firstSheet = static_cast<int16_t>(output.firstSheet + dSheet);
    output.lastSheet = static_cast<int16_t>(std::min<int>(output.lastSheet + dSheet, t->lastSheet));
    // A negative index means the range could not be entered; 0 stands for no array formula, as
    // getThisArrayRange reads it.
    array = std::max(addArrayFormulaRange(ctx, &output), 0);
  }
  // Asked of the record, not of the source cell: in values mode a formula has already become its
  // result, and in formats mode the kind is kEmpty.
  const bool formula = CellIsFormula(ctx, rec.kind) != 0;
  if (transpose != transposition::kNone && formula)
    rec.id = static_cast<int32_t>(transposeRefs(ctx, static_cast<uint32_t>(rec.id)));
  // In formats mode the cell already at the target is kept and only its attribute changes.
  uint32_t put = held;
  if (mode != pastemode::kFormats)
    put = PutCell(ctx, kPutCheckLimit, &to, rec.kind, rec.value, rec.id, array,
                  (rec.flags & kPutRecalc) != 0 ? 1 : 0);
  if (mode == pastemode::kAll || mode == pastemode::kFormats) {
    // Without a cell at the target the attribute goes into the row's slot list instead.
    if (put != 0)
      ssNoteSetCellAttrDex(ctx, put, &to, static_cast<uint16_t>(rec.attr));
    else
      setSlot(ctx, to, rec.attr);
  }
  // Runs after the cell exists, as it works on the pasted cell's formula at its new place.
  if (formula && put != 0 && mode != pastemode::kFormats) ssCheckPastedForm(ctx, put, &to, t);
}

}  // namespace

void CopyMarked(SSContext* ctx, int cut) {
  SSRange r{};
  // GetMark returns nonzero when there is no such mark, so both tests stand for an empty
  // selection.
  if (InfoMarks(ctx, 0) == 0 || GetMark(ctx, 0, 0, &r) != 0) {
    bellmsg(ctx, kMsgNothingSelected);
    return;
  }
  // The marks are noted before KillMark takes the selection away further down.
  NoteMarks(ctx);
  ssForgetCopiedData(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  // A cut changes no cells here; they stay in place until the paste moves them.
  g->clipState = cut ? copymode::kCut : copymode::kCopy;
  ssVfyRange(ctx, &r);
  g->clipRange = r;
  char text[31] = "";
  DspOneRange(ctx, &r, text, sizeof text);
  KillMark(ctx, &r);
  moreinfomsg(ctx, cut ? kMsgCut : kMsgCopied, text);
  ssRegisterSelection(ctx, WqXA_CLIPBOARD);
}

int PasteAtMark(SSContext* ctx, int mode, int transpose) {
  clearTouched(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  const int n = InfoMarks(ctx, 0);
  if (n == 0) {
    bellmsg(ctx, kMsgNothingToPasteInto);
    return 0;
  }
  if (g->clipState == copymode::kCut) {
    // The cells of a cut can go to one place only, so several marked targets are refused.
    if (n > 1) {
      bellmsg(ctx, kMsgCutToOneRange);
      return 0;
    }
    UndoStart(ctx, SSUndoKind::kPasteCut);
    NoteMarks(ctx);
    SSRange r{};
    GetMark(ctx, 0, 0, &r);
    ssVfyRange(ctx, &r);
    // A refused move, or one with nothing to do, leaves the cut pending.
    if (PasteCut(ctx, &r, mode) == 0)
      UndoStart(ctx, SSUndoKind::kNone);
    else if (ctx->curWin != nullptr)
      SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
    KillMark(ctx, &r);
    UndoEnd(ctx);
  } else if (g->clipState == copymode::kCopy) {
    // The limit applies to the copied range, not to the tiled target: 181 by 181 cells (32761)
    // pass, 182 by 181 (32942) do not.
    if (RngSize(ctx, &g->clipRange) > kMaxPasteCells) {
      SSBellMsg(ctx, kMsgNotAllowed, nullptr, XLT("Copied range is too large to paste"));
      return 0;
    }
    NoteMarks(ctx);
    UndoStart(ctx, SSUndoKind::kPasteCopy);
    // Cleared once before the loop, so that the message after it speaks for all the targets
    // together.
    ctx->moves.refInvalidated = 0;
    // Starts inside out so that the first target sets it through min and max. If no mark is read,
    // the last row stays -1, below the first, and no rows are resized.
    SSRange box{kMaxRows, -1, 0, 255, 0, 0};
    for (int i = 0; i < n; ++i) {
      SSRange r{};
      // Reads index 0 each time because KillMark removes the mark just read and the next one moves
      // up.
      if (GetMark(ctx, 0, 0, &r) != 0) break;
      KillMark(ctx, &r);
      ssVfyRange(ctx, &r);
      MultiPaste(ctx, &r, mode, transpose);
      box.firstRow = std::min(box.firstRow, r.firstRow);
      box.lastRow = std::max(box.lastRow, r.lastRow);
      box.firstSheet = std::min(box.firstSheet, r.firstSheet);
      box.lastSheet = std::max(box.lastSheet, r.lastSheet);
    }
    SetFlag(ctx, ctxflag::kDisplayWanted);
    if (SSAutoResizeRows && box.lastRow >= box.firstRow) AutoResizeRows(ctx, &box);
    UndoEnd(ctx);
    // The message on lost references is given only if WarnOverPut had nothing to report, so the
    // user is not told twice.
    if (WarnOverPut(ctx) == 0 && ctx->moves.refInvalidated) bellmsg(ctx, kMsgRefsLost);
  } else {
    bellmsg(ctx, kMsgNothingCopied);
  }
  runTouched(ctx);
  return 0;
}

int MultiPaste(SSContext* ctx, const SSRange* target, int mode, int transpose) {
  clearTouched(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  const SSRange s = g->clipRange;
  const uint32_t arrays = static_cast<uint32_t>(g->handles[handle::kArrayFormulas]);
  // The count before the paste marks where new array ranges begin, for the refresh at the end.
  const int32_t arraysBefore = arrays != 0 ? zSizeArray(ctx, arrays) : 0;
  SSRange t = *target;
  ssVfyRange(ctx, &t);
  const Extents e = pastedExtents(&s, transpose != transposition::kNone ? 1 : 0);
  // A target takes as many whole blocks as fit, and at least one. With a block of 3 rows, a target
  // of 7 rows gets 2 and leaves its last row alone, while a target of 1 row still gets a full
  // block that reaches past it.
  const int32_t sheetTiles = std::max(1, extent(t.firstSheet, t.lastSheet) / e.sheets);
  const int32_t colTiles = std::max(1, extent(t.firstColumn, t.lastColumn) / e.cols);
  const int32_t rowTiles = std::max(1, extent(t.firstRow, t.lastRow) / e.rows);
  bool go = true;
  for (int32_t st = 0; st < sheetTiles && go; ++st)
    for (int32_t ct = 0; ct < colTiles && go; ++ct)
      for (int32_t rt = 0; rt < rowTiles && go; ++rt) {
        // Tiles lie side by side from the first corner: with 3 rows a block and a target at row 4,
        // the third starts at 4 + 2 * 3 = 10.
        const SSCoord corner{t.firstRow + rt * e.rows,
                             static_cast<int16_t>(t.firstColumn + ct * e.cols),
                             static_cast<int16_t>(t.firstSheet + st * e.sheets)};
        // A refused tile ends the paste, while the tiles before it remain.
        go = PasteCopy(ctx, &s, &corner, mode, transpose) != 0;
      }
  runTouched(ctx);
  // The handle is read again, as the paste may have created the list or replaced it.
  const uint32_t after = static_cast<uint32_t>(g->handles[handle::kArrayFormulas]);
  if (g->calcMode == 1 && after != 0)
    for (int32_t i = arraysBefore; i < zSizeArray(ctx, after); ++i) {
      // Only the entries this paste added are refreshed, and only when calcMode is 1.
      SSRange r{};
      if (ssReadArrayEntry(ctx, i, &r)) refreshArrayFormulaCells(ctx, &r, i, 1);
    }
  if (ctx->curWin != nullptr) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
  return 1;
}

int PasteCopy(SSContext* ctx, const SSRange* s, const SSCoord* corner, int mode, int transpose) {
  const Extents e = pastedExtents(s, transpose);
  const SSRange t{corner->row,
                  corner->row + e.rows - 1,
                  corner->column,
                  corner->sheet,
                  static_cast<int16_t>(corner->column + e.cols - 1),
                  static_cast<int16_t>(corner->sheet + e.sheets - 1)};
  // Sheets are not added for a paste, so a block reaching past the last one is refused.
  if (t.firstSheet < 0 || t.lastSheet >= ctx->docGlobals->sheetCount) {
    SSBellMsg(ctx, kMsgNotAllowed, nullptr,
              XLT("Size of pasted range does not match size of copied range for some ranges."));
    return 0;
  }
  // Row and column formats go along only when whole rows or columns are copied straight, and not
  // when just values are wanted.
  const bool rowCol =
      RngIsRowCol(ctx, s) && transpose == transposition::kNone && mode != pastemode::kValues;
  if (rowCol) ssDelRowColAttr(ctx, s, &t, 0);
  if (transpose != transposition::kNone) {
    // A transposed block must not touch its source: cells change places across the diagonal, so no
    // single walking direction would keep unread source cells from being overwritten.
    if (RngXRng(ctx, &t, s)) {
      bellmsg(ctx, kMsgTransposeOverlap);
      return 0;
    }
    if (!RngInCube(ctx, &t, &kGrid)) {
      bellmsg(ctx, kMsgOffGrid);
      return 0;
    }
  }
  if (ssCheckRngForSheetLock(ctx, &t)) {
    ssThrowSheetLockError(ctx, -1);
    return 0;
  }
  if (RngContainsProtectedCells(ctx, &t) != 0) {
    SSBellMsg(ctx, kMsgTargetProtected, nullptr, nullptr);
    return 0;
  }
  if (RangeContainsArrayOutput(ctx, &t) != 0) {
    SSBellMsg(ctx, kMsgTargetProtected, nullptr, XLT("Range intersects output from array formula"));
    return 0;
  }
  if (!RngInCube(ctx, &t, &kGrid)) {
    SSBellMsg(ctx, static_cast<int32_t>(kMsgOffGrid), nullptr, nullptr);
    return 0;
  }
  const SSDocGlobals* g = ctx->docGlobals;
  // Gives first offset, last offset and step for one dimension. With source rows 2 to 4 and a
  // target at row 3 it is 2, 0, -1, so the last row is copied before row 3 to 4 overwrites it.
  // Transposed blocks do not overlap, so they can go forwards.
  auto walk = [&](int32_t first, int32_t last, int32_t targetFirst) {
    const bool forward = first >= targetFirst || transpose != transposition::kNone;
    return forward ? std::array<int32_t, 3>{0, last - first, 1}
                   : std::array<int32_t, 3>{last - first, 0, -1};
  };
  int32_t lastRow = s->lastRow, lastCol = s->lastColumn;
  // Whole rows or columns would run to the edge of the grid; the walk stops at the last used row
  // and column, beyond which there are no cells to copy.
  if (RngIsRowCol(ctx, s)) {
    lastRow = std::min(lastRow, g->lastRow);
    lastCol = std::min<int32_t>(lastCol, g->lastColumn);
  }
  const int32_t firstRow = std::max(s->firstRow, 0);
  const int32_t firstCol = std::max<int32_t>(s->firstColumn, 0);
  const auto sheets = walk(s->firstSheet, s->lastSheet, t.firstSheet);
  const auto rows = walk(firstRow, lastRow, t.firstRow);
  const auto cols = walk(firstCol, lastCol, t.firstColumn);
  SSMoveState& m = ctx->moves;
  m.pasting = 1;
  // The earlier setting is saved and put back after the walk, because the caller may already be
  // inside a bulk transfer.
  const bool bulk = TestFlag(ctx, ctxflag::kBulkTransfer);
  SetFlag(ctx, ctxflag::kBulkTransfer);
  if (rowCol) ssCopyRowColAttrs(ctx, s, &t);
  // Cutting to the used area can leave nothing to walk. The offsets would then not lead from start
  // to end, and a loop testing for inequality would miss its stop.
  if (lastRow >= firstRow && lastCol >= firstCol)
    for (int32_t ds = sheets[0]; ds != sheets[1] + sheets[2]; ds += sheets[2])
      for (int32_t dr = rows[0]; dr != rows[1] + rows[2]; dr += rows[2])
        for (int32_t dc = cols[0]; dc != cols[1] + cols[2]; dc += cols[2]) {
          const SSCoord from{firstRow + dr, static_cast<int16_t>(firstCol + dc),
                             static_cast<int16_t>(s->firstSheet + ds)};
          const SSCoord to =
              targetOf(&t, firstRow - std::max(s->firstRow, 0) + dr, dc, ds, transpose);
          pasteCell(ctx, s, &t, from, to, mode, transpose, rowCol);
        }
  SetFlag(ctx, ctxflag::kBulkTransfer, bulk);
  m.pasting = 0;
  SSStatusMessage(ctx, "");
  return 1;
}

// Turns a range about the first corner of s; without a transposition it stays as it is. With s at
// row 10, column 2, rows 11 to 13 of column 2 become row 10, columns 3 to 5.
void transposeRng(SSContext*, SSRange* r, const SSRange* s, int transpose) {
  // All offsets and lengths are taken first, since put overwrites the range they are read from.
  const int32_t rowOff = r->firstRow - s->firstRow, rows = r->lastRow - r->firstRow;
  const int32_t colOff = r->firstColumn - s->firstColumn, cols = r->lastColumn - r->firstColumn;
  const int32_t sheetOff = r->firstSheet - s->firstSheet, sheets = r->lastSheet - r->firstSheet;
  auto put = [&](int32_t ro, int32_t rn, int32_t co, int32_t cn, int32_t so, int32_t sn) {
    r->firstRow = s->firstRow + ro;
    r->lastRow = r->firstRow + rn;
    r->firstColumn = static_cast<int16_t>(s->firstColumn + co);
    r->lastColumn = static_cast<int16_t>(r->firstColumn + cn);
    r->firstSheet = static_cast<int16_t>(s->firstSheet + so);
    r->lastSheet = static_cast<int16_t>(r->firstSheet + sn);
  };
  if (transpose == transposition::kRowsColumns) put(colOff, cols, rowOff, rows, sheetOff, sheets);
  if (transpose == transposition::kRowsSheets) put(sheetOff, sheets, colOff, cols, rowOff, rows);
  if (transpose == transposition::kColumnsSheets) put(rowOff, rows, sheetOff, sheets, colOff, cols);
}

uint32_t transposeRefs(SSContext* ctx, uint32_t formulaId) {
  SSFormulaObj* f = FormulaObj(ctx, formulaId);
  // An id without a formula object is handed back unchanged.
  if (f == nullptr) return formulaId;
  const int32_t size = getObjSize(ctx, formulaId);
  // Walks the tokens of a formula and reports whether it has references, swapping them only if
  // change is set. The first pass only looks, so a formula without references is not copied.
  auto refs = [&](uint8_t* base, bool change) {
    bool any = false;
    for (int32_t at = static_cast<int32_t>(sizeof(SSFormulaObj)); at + 4 <= size;) {
      int16_t type;
      std::memcpy(&type, base + at, sizeof type);
      const int step = TokenStep(type);
      // A step of 0 would keep the loop in place for ever, and a token reaching past the object's
      // end must not be read, so both end the walk like the end marks do.
      if (type == int16_t(SSTokenType::kMarker) || type == int16_t(SSTokenType::kEnd) ||
          step == 0 || at + step > size)
        break;
      if (type == int16_t(SSTokenType::kCellRef) || type == int16_t(SSTokenType::kRange)) {
        any = true;
        if (change) {
          // Corners: column, row, sheet, then their absolute flags.
          const int corners = type == int16_t(SSTokenType::kRange) ? 2 : 1;
          for (int k = 0; k < corners; ++k) {
            // A corner is six 16-bit numbers, 12 bytes, starting 4 bytes into the token; a range
            // has two in a row. They are copied out and back with memcpy because the bytes need
            // not be aligned.
            int16_t w[6];
            std::memcpy(w, base + at + 4 + 12 * k, sizeof w);
            // Both old values are kept, as the first assignment would otherwise destroy what the
            // second needs. A relative column 2, row 5 becomes column 5, row 2; a part with its
            // absolute flag set keeps its number.
            const int16_t column = w[0], row = w[1];
            if (!w[3]) w[0] = row;
            if (!w[4]) w[1] = column;
            std::memcpy(base + at + 4 + 12 * k, w, sizeof w);
          }
        }
      }
      at += step;
    }
    return any;
  };
  if (!refs(reinterpret_cast<uint8_t*>(f), false)) return formulaId;
  // The formula may be shared with other cells, the copied one among them, so the references are
  // changed in a copy. If no copy can be made, the formula is used as it was.
  const uint32_t copy = FormulaObjCopy(ctx, formulaId);
  if (copy == 0) return formulaId;
  refs(reinterpret_cast<uint8_t*>(FormulaObj(ctx, copy)), true);
  // The copy starts without users, and the id to go on with is the one shareform returns, not that
  // of the copy.
  FormulaObj(ctx, copy)->refCount = 0;
  return shareform(ctx, copy);
}

int getThisArrayRange(SSContext* ctx, uint32_t cellId, SSRange* range) {
  const SSCell* c = CellPtr(ctx, cellId);
  // Index 0 means the cell belongs to no array formula.
  if (c->arrayForm == 0 || !CellIsFormula(ctx, c->kind)) return 0;
  return ssReadArrayEntry(ctx, c->arrayForm, range) ? 1 : 0;
}

int ssGetSelectionFromWinDex(SSContext* ctx, int window, SSRange* range) {
  if (window < 0 || window >= ctx->winCount) return 0;
  const SSWindowRec& w = ctx->windows[window];
  const auto marks = static_cast<uint32_t>(w.selection);
  const int32_t count = marks != 0 ? zSizeArray(ctx, marks) : 0;
  // Several marks cannot be given as one range, so this fails; without a mark the current cell
  // serves as a range of one cell.
  if (count > 1) return 0;
  if (count == 1) {
    zReadArray(ctx, marks, nullptr, 0, range);
    return 1;
  }
  *range = SSRange{w.currentCell.row,   w.currentCell.row,    w.currentCell.column,
                   w.currentCell.sheet, w.currentCell.column, w.currentCell.sheet};
  return 1;
}

int SSPasteSelection(SSContext* ctx, int textOnly) {
  int owner = -1;
  // Looks for the first of our own windows that owns the primary selection; entries without a host
  // window are passed over.
  for (int i = 0; i < ctx->winCount && owner < 0; ++i)
    if (ctx->windows[i].hostWindow >= 1 &&
        WqIAmSelectionOwner(WqXA_PRIMARY, ctx->windows[i].hostWindow) != 0)
      owner = i;
  // The selection belongs to no window here, so its data has to be fetched from outside.
  if (owner < 0) return ssPasteOtherSelection(ctx, textOnly);
  if (textOnly != 0) return 0;
  SSRange source{};
  if (ssGetSelectionFromWinDex(ctx, owner, &source) == 0) {
    RingTheBell();
    return 0;
  }
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 0;
  UndoStart(ctx, SSUndoKind::kPasteCopy);
  // MultiPaste reads its source from the document globals, so the selection takes the place of the
  // range copied before.
  ctx->docGlobals->clipRange = source;
  ctx->moves.refInvalidated = 0;
  const SSRange target{w->currentCell.row,   w->currentCell.row,    w->currentCell.column,
                       w->currentCell.sheet, w->currentCell.column, w->currentCell.sheet};
  MultiPaste(ctx, &target, pastemode::kAll, transposition::kNone);
  UndoEnd(ctx);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (SSAutoResizeRows) {
    // The target is a single cell, so the pasted height comes from the source: rows 3 to 6 pasted
    // at row 10 reach row 13.
    SSRange rows{target.firstRow,
                 std::max(target.lastRow, target.firstRow + source.lastRow - source.firstRow),
                 0,
                 target.firstSheet,
                 0,
                 target.firstSheet};
    limitTheRange(&rows);
    AutoResizeRows(ctx, &rows);
  }
  if (WarnOverPut(ctx) == 0 && ctx->moves.refInvalidated)
    SSBellMsg(ctx, kMsgRefsLost, nullptr, nullptr);
  SetWinFlag(w, SSWinFlag::kEditLineRefresh);
  return 1;
}

int LoadFromClipBoard(SSContext* ctx, const char* path, SSRange* range, int, int,
                      int useCopiedAttributes, int, int a, int b) {
  clearTouched(ctx);
  // The loader puts a converted copy's path into its buffer for a while.
  char buffer[1026] = "";
  // A path of 1026 characters or more is refused, which leaves room for the closing null in the
  // copy below.
  if (path == nullptr || std::strlen(path) >= sizeof buffer) return 0;
  std::strcpy(buffer, path);
  SSLinkSortRecord request{};
  // The range goes in as the target and comes back through the same field, which the caller's
  // range then takes over.
  request.target = *range;
  request.useExtAttrs = static_cast<uint8_t>(useCopiedAttributes != 0 ? 1 : 0);
  SplLoadWimbel(ctx, buffer, &request, 1, a, b);
  *range = request.target;
  // Formulas parked during the load are restored here, as after a paste.
  runTouched(ctx);
  return 0;
}

}  // namespace gridwork
