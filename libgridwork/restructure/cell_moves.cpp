// The put record and the cut-move. A cut-move walks source and target in
// step, each dimension in the direction that never overwrites a source cell
// still to be read (as a memory move does): sheets outermost, then rows,
// then columns. Formulas that refer into the block were adjusted and parked
// by MvPrep before the walk; a parked cell that moves is made a formula at
// its target at once, the rest after the walk.
#include "restructure/cell_moves.h"

#include <algorithm>
#include <cstring>

#include "display/column_widths.h"
#include "display/formats/format_ranges.h"
#include "display/pointer_shapes.h"
#include "display/row_col_sizes.h"
#include "formula/arrays/array_formulas.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/preferences.h"
#include "model/shared_formulas.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/used_bounds.h"
#include "model/zarray.h"
#include "restructure/db_moves.h"
#include "restructure/object_moves.h"

namespace gridwork {

namespace {

// Carries a cut block of cells to its target and builds the put records that pasting uses too.
// PasteCut takes the cut range from the document globals and hands it to DoPasteCut, which makes
// its checks, lets MvPrep adjust and park formulas, has MvDoIt walk the cells, and then brings
// names, array ranges, database ranges and charts after them. The steps share the move state of
// the context: the touched bitmaps, the parked mark and the active flag. The bitmaps have to be
// cleared before MvPrep, and parked formulas are restored after the walk.
constexpr int kStructureMarker = 21;

// A walk of one dimension from first to last, or backwards.
struct Steps {
  // Both ends are inclusive, so a loop stops on reaching to plus step: rows 2 to 4 backwards run
  // 4, 3, 2 and stop at 1.
  int32_t from, to, step;
};
Steps stepsOf(int32_t first, int32_t last, bool backwards) {
  return backwards ? Steps{last, first, -1} : Steps{first, last, 1};
}

}  // namespace

void GetPutInfo(SSContext* ctx, uint32_t cellId, int mode, SSPutRecord* out) {
  const SSCell* c = CellPtr(ctx, cellId);
  *out = SSPutRecord{0.0, 0, static_cast<uint16_t>(c->kind), 0, 0};
  const int kind = c->kind;
  // kNa is kept out of this branch even if CellIsFormula counts it in, so it is not rewritten as
  // kNormal or kErrorVal.
  if ((CellIsFormula(ctx, kind) && kind != Kind(SSCellKind::kNa)) ||
      kind == Kind(SSCellKind::kMoveTag)) {
    // Values mode puts the stored result in place of the formula: an error becomes kErrorVal with
    // no number, a text result becomes kText, and the rest become constants.
    if (mode == 3) {
      if (CellIsError(ctx, kind)) {
        out->kind = static_cast<uint16_t>(Kind(SSCellKind::kErrorVal));
      } else if (kind == Kind(SSCellKind::kTextNormal)) {
        out->kind = static_cast<uint16_t>(Kind(SSCellKind::kText));
        // For a text result the value field holds the id of the text as a number, while objId
        // holds the formula.
        out->id = static_cast<int32_t>(c->value);
      } else {
        out->kind = static_cast<uint16_t>(Kind(SSCellKind::kConstant));
        out->value = c->value;
      }
    } else if (mode == 0 || mode == 1) {
      out->value = c->value;
      out->id = c->objId;
      // The kind falls back to kNormal because the target is to be calculated again; a text result
      // keeps its kind when calcMode is 0.
      out->kind = ctx->docGlobals->calcMode == 0 && kind == Kind(SSCellKind::kTextNormal)
                      ? static_cast<uint16_t>(kind)
                      : static_cast<uint16_t>(Kind(SSCellKind::kNormal));
      out->flags |= kPutRecalc;
    }
  } else if (kind == Kind(SSCellKind::kConstant) || kind == Kind(SSCellKind::kEmpty) ||
             kind == Kind(SSCellKind::kGorch)) {
    // For a parked cell (kGorch) the value is the id of its formula, which MvDoIt reads back from
    // the record.
    if (mode != 2) out->value = c->value;
  } else if (CellIsText(ctx, kind)) {
    out->id = c->objId;
  }
  if (mode == 0 || mode == 2) out->attr = static_cast<int16_t>(c->attr);
  // Formats mode drops what the branches above gathered: the kind becomes kEmpty and the attribute
  // alone survives.
  if (mode == 2)
    *out = SSPutRecord{0.0, 0, static_cast<uint16_t>(Kind(SSCellKind::kEmpty)), 0, out->attr};
}

void setCellStyleForCopy(SSContext* ctx, uint32_t cellId, const SSPutRecord* record) {
  CellPtr(ctx, cellId)->attr = static_cast<uint16_t>(record->attr);
  SetChanged(ctx, cellId, -1);
}

void ssClearTouched(SSContext* ctx) {
  std::memset(ctx->moves.touched, 0, sizeof ctx->moves.touched);
}

void ssRestoreParked(SSContext* ctx) {
  SSMoveState& m = ctx->moves;
  TouchedAction(ctx, m.touched[0], m.touched[1], m.touched[2], &UnGorch, nullptr, 1);
  m.parkedFormulas = 0;
}

void MvDoIt(SSContext* ctx, const SSRange* source, const SSRange* target, int mode) {
  const bool rowCol = RngIsRowCol(ctx, source) != 0;
  if (rowCol) ssDelRowColAttr(ctx, source, target, 0);
  // Each dimension picks its direction by itself. With source rows 2 to 4 and a target starting at
  // row 3, the walk goes 4 to 5, 3 to 4, 2 to 3; forwards, row 2 would overwrite row 3 before it
  // was read.
  const Steps sheets =
      stepsOf(source->firstSheet, source->lastSheet, target->firstSheet > source->firstSheet);
  const Steps rows =
      stepsOf(std::max(source->firstRow, 0), source->lastRow, target->firstRow > source->firstRow);
  const Steps cols = stepsOf(std::max<int>(source->firstColumn, 0), source->lastColumn,
                             target->firstColumn > source->firstColumn);
  // The offsets come from the corners as given, not from the clamped starts of the walk, so a
  // negative first row or column in both ranges still gives the right distance.
  const int dSheet = target->firstSheet - source->firstSheet;
  const int32_t dRow = target->firstRow - source->firstRow;
  const int dCol = target->firstColumn - source->firstColumn;
  for (int32_t sh = sheets.from; sh != sheets.to + sheets.step; sh += sheets.step) {
    for (int32_t r = rows.from; r != rows.to + rows.step; r += rows.step) {
      for (int32_t c = cols.from; c != cols.to + cols.step; c += cols.step) {
        const SSCoord s{r, static_cast<int16_t>(c), static_cast<int16_t>(sh)};
        const SSCoord t{r + dRow, static_cast<int16_t>(c + dCol),
                        static_cast<int16_t>(sh + dSheet)};
        SSRowColFormat* sourceRow = ssGetRowColFormat(ctx, sh, r, 1);
        const uint32_t id = GetCell(ctx, c, r, sh);
        if (id != 0) {
          SSPutRecord rec{};
          GetPutInfo(ctx, id, mode, &rec);
          const bool prot = HasProtection(ctx, id) != 0;
          bool parked = false;
          uint32_t put = 0;
          if (CellPtr(ctx, id)->kind == Kind(SSCellKind::kGorch)) {
            // A parked cell is turned into a plain constant first, so that from here on its number
            // is no longer taken for a parked formula. The id was already saved in the record.
            SetType(ctx, id, Kind(SSCellKind::kConstant), 1);
            const auto formula = static_cast<uint32_t>(rec.value);
            put = PutCell(ctx, kPutNoCheck, &t, Kind(SSCellKind::kNormal), 0.0,
                          static_cast<int32_t>(formula), getArrayDex(ctx, &t), 1);
            // The parked cell's hold on the formula is given up only after PutCell has made the
            // target cell with it; the other way round the formula could be gone before it is
            // used.
            formfree(ctx, formula);
            parked = true;
          } else {
            put = PutCell(ctx, kPutNoCheck, &t, rec.kind, rec.value, rec.id, getArrayDex(ctx, &t),
                          (rec.flags & kPutRecalc) != 0 ? 1 : 0);
          }
          if (put != 0 && mode == 0) setCellStyleForCopy(ctx, put, &rec);
          if (put != 0 && prot) CellProtect(ctx, &t);
          const int32_t suspended = ctx->undo.undoSuspended;
          // By now a parked source is a constant whose number is a formula id, so its removal is
          // kept out of the undo journal. The earlier setting is put back right after, as the
          // caller may have suspended undo itself.
          if (parked) ctx->undo.undoSuspended = 1;
          RemoveCell(ctx, &s);
          ctx->undo.undoSuspended = suspended;
          continue;
        }
        // Looked up before RemoveCell below, since afterwards a target that held a cell looks the
        // same as an empty one.
        const bool targetHeld = GetCell(ctx, t.column, t.row, t.sheet) != 0;
        // An empty source position can still carry a format. It is read before the source slot is
        // set to plain, and a negative result means there is none to carry.
        const int format =
            rowCol ? getEmptyCellDexFromFrmtP(ctx, &s, sourceRow) : getEmptyCellDex(ctx, &s);
        if (format >= 0) {
          NoteCell(ctx, &s, nullptr);
          addCellToRowList(ctx, sourceRow, sh, r, c, kSlotPlain);
        }
        RemoveCell(ctx, &t);
        if (format >= 0) {
          if (!targetHeld) NoteCell(ctx, &t, nullptr);
          addCellToRowList(ctx, ssGetRowColFormat(ctx, t.sheet, t.row, 1), t.sheet, t.row, t.column,
                           SlotForAttr(static_cast<uint16_t>(format)));
        }
      }
    }
  }
  // Row and column formats move after the walk, because the walk still reads the source row's
  // format for its empty cells. The source formats are deleted last, once copied.
  if (rowCol) {
    ssCopyRowColAttrs(ctx, source, target);
    ssDelRowColAttr(ctx, source, source, 1);
  }
  if (ctx->moves.parkedFormulas) ssRestoreParked(ctx);
}

int DoPasteCut(SSContext* ctx, const SSRange* source, SSRange* target, int mode) {
  SSDocGlobals* g = ctx->docGlobals;
  // Sheets are not added for a move: a source of 3 sheets put at sheet 2 of a document with 4
  // would need sheet index 4 and is refused.
  if (target->firstSheet + (source->lastSheet - source->firstSheet) >= g->sheetCount) {
    SSStatusMessage(ctx, XLT("Size of pasted range does not match size of cut range"));
    return 0;
  }
  if (target->firstRow == source->firstRow && target->firstColumn == source->firstColumn &&
      target->firstSheet == source->firstSheet)
    return 0;
  // The caller need only set the first corner; the checks below depend on the end filled in here.
  ssSetMoveTargetEnd(source, target);
  if (target->lastColumn >= kMaxColumns || target->lastRow >= kMaxRows || target->lastSheet > 255) {
    bellmsg(ctx, kMsgOffGrid);
    return 0;
  }
  if (RangeContainsArrayOutput(ctx, target) != 0) {
    SSBellMsg(ctx, kMsgTargetProtected, nullptr, XLT("Range intersects output from array formula"));
    return 0;
  }
  ssClearTouched(ctx);
  const uint32_t arrays = static_cast<uint32_t>(g->handles[handle::kArrayFormulas]);
  // The array formula list is copied before MvPrep and the walk can change it. On success the copy
  // takes the place of the worked-on list, and FixArrayFormulaRanges then adjusts it for the move;
  // on refusal the copy is freed.
  const uint32_t kept = arrays != 0 ? CopyArray(ctx, arrays) : 0;
  const bool bulk = TestFlag(ctx, ctxflag::kBulkTransfer);
  SetFlag(ctx, ctxflag::kBulkTransfer);
  // MvPrep adjusts formulas, so the checks have to stand before it. On failure the bulk flag must
  // go back to its earlier state here as well.
  if (MvPrep(ctx, source, target, nullptr) == 0) {
    SetFlag(ctx, ctxflag::kBulkTransfer, bulk);
    if (kept != 0) KillArray(ctx, kept);
    return 0;
  }
  ctx->moves.active = 1;
  MvDoIt(ctx, source, target, mode);
  ctx->moves.active = 0;
  SetFlag(ctx, ctxflag::kBulkTransfer, bulk);
  Mv2Names(ctx, source, target);
  // The source is empty now, so the cut is used up and a second paste finds nothing to move.
  g->clipState = copymode::kNone;
  ComputeBounds(ctx);
  WarnOverPut(ctx);
  if (kept != 0) {
    if (arrays != 0) KillArray(ctx, arrays);
    g->handles[handle::kArrayFormulas] = static_cast<int32_t>(kept);
  }
  FixArrayFormulaRanges(ctx, source, target);
  MvDbRanges(ctx, source, target, nullptr);
  MvFixChartRanges(ctx, source, target, nullptr);
  ctx->undo.undoSuspended = 0;
  const int32_t zero = 0;
  NoteObject(ctx, kStructureMarker, 0, &zero, sizeof zero);
  Mv2RNames(ctx, source, target, 0);
  return 1;
}

int PasteCut(SSContext* ctx, const SSRange* target, int mode) {
  // Copied by value, because the range is still needed after the move for the row heights.
  const SSRange source = ctx->docGlobals->clipRange;
  SSRange to = *target;
  const int moved = DoPasteCut(ctx, &source, &to, mode);
  if (moved != 0) {
    SetFlag(ctx, ctxflag::kRedrawAll);
    SetFlag(ctx, ctxflag::kDisplayWanted);
    if (SSAutoResizeRows) {
      // Spans the rows of both places, since heights can change where cells left as well as where
      // they arrived: source rows 2 to 4 and target rows 10 to 12 give 2 to 12.
      SSRange rows{std::min(source.firstRow, to.firstRow),
                   std::max(source.lastRow, to.lastRow),
                   0,
                   std::min(source.firstSheet, to.firstSheet),
                   0,
                   std::max(source.lastSheet, to.lastSheet)};
      limitTheRange(&rows);
      AutoResizeRows(ctx, &rows);
    }
    SSStatusMessage(ctx, "");
  }
  return moved;
}

}  // namespace gridwork
