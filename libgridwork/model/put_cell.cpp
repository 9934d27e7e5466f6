// PutCell and the removal of cells.
//
// One put keeps every piece of bookkeeping in step: it takes the reference to
// the new content before it drops the old one (so a text put over itself
// keeps its string), unregisters an old formula before the new one is
// registered, and marks the dependents obsolete only when something changed.
// Every kind is checked against the grid, blanking included; at the object
// limit a new cell is refused with the limit's message and the task goes on.
#include <algorithm>
#include <cstring>

#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/formats/cell_formats.h"
#include "model/formula_calls.h"
#include "model/java_client/java_notes.h"
#include "model/row_table.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// Cell content enters and leaves the sheet through PutCell, which finds or creates the cell in its
// row's column table, exchanges string and formula references, and then settles recalculation.
// RemoveCell, ClearCell and DeleteCell are puts with special kinds; a removal is handed to
// cell_remove, which either frees the cell or leaves a blank one for its dependents. ssGrowExtents
// and ssUpdateIndirectArray keep the document's extents and its indirect and time-dependent cells
// up to date. The cell's id is the result, with 0 meaning that no cell is there or the put was
// refused.
bool inGrid(const SSCoord* a) {
  return ValidPlate(a->sheet) && a->row >= 0 && a->row < kMaxRows && a->column >= 0 &&
         a->column < kMaxColumns;
}

// False when the column table could not grow to the column.
bool writeSlot(SSContext* ctx, uint32_t columns, int column, int32_t id) {
  // A row filled left to right grows its table geometrically, not by one a cell.
  return zWriteArrayGrowing(ctx, columns, column, &id);
}

void showLimitMessage(SSContext* ctx) {
  int32_t window = ctx->curWin ? ctx->curWin->hostWindow : 0;
  WqErrorMessage(window, 0, nullptr, kObjectLimitMessage);
}

}  // namespace

void ssGrowExtents(SSContext* ctx, const SSCoord* a, bool cellData) {
  SSDocGlobals* g = ctx->docGlobals;
  // The flag is decided before the maxima are raised; afterwards these comparisons could no longer
  // be true.
  if (a->sheet > g->highestSheet || a->row > g->lastRow || a->column > g->lastColumn)
    SetFlag(ctx, ctxflag::kExtentsGrown);
  if (a->sheet > g->highestSheet) g->highestSheet = a->sheet;
  if (a->row > g->lastRow) g->lastRow = a->row;
  if (a->column > g->lastColumn) g->lastColumn = a->column;
  // Special plates, numbered from 256, have no sheet record, so they count only in the
  // document-wide extents.
  if (a->sheet < g->sheetCount) {
    SSPlateRec& p = g->sheets[a->sheet];
    auto raise = [](uint16_t& field, int v) {
      if (v > field) field = static_cast<uint16_t>(v);
    };
    raise(p.lastColumn, a->column);
    raise(p.lastRow, a->row);
    // Formats widen only the general extent; the data extent moves for cells alone.
    if (cellData) {
      raise(p.dataLastColumn, a->column);
      raise(p.dataLastRow, a->row);
    }
  }
  if (JavaMode && TestFlag(ctx, ctxflag::kExtentsGrown))
    SSJavaNotifyResize(ctx, g->lastColumn, g->lastRow, g->highestSheet);
}

// Existing and new cells meet after the lookup with their old content held in locals. From there
// the order is: take new references, release old content, store the new, then wake dependents.
// Callers pass a string or formula reference in objId and, for a text-valued formula, a string id
// in value.
uint32_t PutCell(SSContext* ctx, int mode, const SSCoord* addr, int kind, double value,
                 int32_t objId, int arrayForm, int recalc) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || !addr) {
    SS_FAULT(ctx);
    return 0;
  }
  SetFlag(ctx, ctxflag::kCellsChanged);
  ssNoteCellsChanged(ctx);
  SetModifiedState(ctx, 1);
  ctx->cells.infoAddr = *addr;
  // An array number is kept only for formulas and for the kNaVal and kErrorVal kinds, so an
  // ordinary constant can't be taken for array output.
  if (!CellIsFormula(ctx, kind) && kind != Kind(SSCellKind::kNaVal) &&
      kind != Kind(SSCellKind::kErrorVal))
    arrayForm = 0;
  const int plate = addr->sheet, row = addr->row, column = addr->column;

  if (kind == Kind(SSCellKind::kRemove)) {
    uint32_t id = GetCell(ctx, column, row, plate);
    if (id == 0) return 0;
    if (plate < kMaxSheets) FrontCallBack(ctx, 4, addr);
    FormulaClearCellTimer(ctx, id);
    // The journal entry and the other notes need the cell's content, so they come before
    // cell_remove, which may free it.
    NoteCell(ctx, addr, CellPtr(ctx, id));
    FrontStoreLastCell(ctx, id, addr);
    // The slot is zeroed only when the cell was really freed. A cell kept for its dependents stays
    // in the table, and the GetCell below then returns its id instead of 0.
    if (cell_remove(ctx, id, addr)) writeSlot(ctx, ssGetRowTable(ctx, plate, row), column, 0);
    ssUpdateIndirectArray(ctx);
    g->cellPlaced = 1;
    return GetCell(ctx, column, row, plate);
  }

  if (inGrid(addr) && plate < kMaxSheets) FrontCallBack(ctx, 4, addr);
  // Both blanking kinds become kEmpty, so from here on they behave alike.
  const bool blank =
      kind == Kind(SSCellKind::kClearBlank) || kind == Kind(SSCellKind::kDeleteBlank);
  if (blank) {
    kind = Kind(SSCellKind::kEmpty);
    g->cellPlaced = 1;
  }
  if (!inGrid(addr)) {
    ctx->cells.errorCode = -1;
    return 0;
  }
  // This test precedes the row lookup so that blanking an unused position creates neither a row
  // nor a cell.
  if (blank && GetCell(ctx, column, row, plate) == 0) return 0;  // nothing to blank

  uint32_t columns = ssGetRowTable(ctx, plate, row);
  if (columns == 0) {
    // Rows entered one after another are mostly alike: a new row gets room
    // for as many cells as the row above holds.
    const uint32_t above = row > 0 ? ssGetRowTable(ctx, plate, row - 1) : 0;
    const int32_t room = above != 0 ? zSizeArray(ctx, above) : 0;
    // With 10 slots in the row above, a put in column 2 asks for 10 and one in column 20 asks for
    // 21. With no row above, column 0 asks for the minimum of 4.
    columns = mkrow(ctx, plate, row, std::max({room, column + 1, 4}));
  }
  if (columns == 0) {
    ctx->cells.errorCode = -1;
    return 0;
  }
  uint32_t id = GetCell(ctx, column, row, plate);
  SSCell* cell;
  int oldKind;
  double oldValue;
  int32_t oldObj;
  int oldArray;
  bool countsAsNew;
  if (id != 0) {
    cell = CellPtr(ctx, id);
    FormulaClearCellTimer(ctx, id);
    // The old kind, value and references are saved because the kind is overwritten a few lines
    // below, while the release steps further down still depend on them.
    oldKind = cell->kind;
    oldValue = cell->value;
    oldObj = cell->objId;
    oldArray = cell->arrayForm;
    NoteCell(ctx, addr, cell);
    // An empty cell with default attributes is treated like a new one, so filling it can extend
    // the sheet's extents.
    countsAsNew = oldKind == Kind(SSCellKind::kEmpty) && cell->attr == ctx->defAttrDex;
    if (SS_GET_CELL_PROT_CP(ctx, cell) != 0) ctx->undo.protectedOverwrite = 1;
    cell->kind = static_cast<int16_t>(kind);
  } else {
    // Only kPutCheckLimit applies the limit, and only to a new cell; overwriting is still possible
    // at the limit.
    if (mode == kPutCheckLimit && objNumObjs(ctx) >= kObjectLimit) {
      showLimitMessage(ctx);
      ctx->cells.errorCode = -1;
      return 0;
    }
    id = objPoolAlloc(ctx, 32, uint16_t(OMType::kCell), ctx->cellPool);
    if (id == 0) {
      ctx->cells.errorCode = -1;
      return 0;
    }
    if (!writeSlot(ctx, columns, column, static_cast<int32_t>(id))) {
      // No slot refers to the new cell at this point, so it is given back here or its id would be
      // lost.
      objPoolFree(ctx, id, ctx->cellPool);
      ctx->cells.errorCode = -1;
      return 0;
    }
    // The count rises only once the slot is written; cell_remove lowers it under the same sheet
    // condition.
    if (plate < kMaxSheets && plate < g->sheetCount) g->sheets[plate].cellCount++;
    // A new cell is described as an empty one, so the release steps below find nothing to drop.
    oldKind = Kind(SSCellKind::kEmpty);
    oldValue = 0.0;
    oldObj = 0;
    oldArray = 0;
    countsAsNew = true;
    cell = CellPtr(ctx, id);
    cell->flags = cellflag::kInlineDependent;
    cell->kind = static_cast<int16_t>(kind);
    if (!CellIsFormula(ctx, kind) && arrayForm > 0) cell->flags |= cellflag::kArrayPending;
    // The null cell records in the journal that the position was unoccupied.
    NoteCell(ctx, addr, nullptr);
    int dex = getAttrDexForEmptyCell(ctx, addr, 1);
    cell->attr = static_cast<uint16_t>(dex != 0 ? dex : ctx->defAttrDex);
  }

  SetCellAddr(cell, *addr);
  SetChanged(ctx, id, -1);
  if (countsAsNew && plate < kMaxSheets) ssGrowExtents(ctx, addr, true);

  // With a single reference, putting the same string again takes the count from 1 to 2 and back to
  // 1. Releasing first would bring it to 0 and drop the string still needed.
  if (CellIsText(ctx, kind))
    strcopy(ctx, static_cast<uint32_t>(objId));
  else if (CellIsFormula(ctx, kind))
    form_in_use(ctx, static_cast<uint32_t>(objId));

  // A kTextNormal cell is a formula whose text result is a string id held in value, while objId
  // names the formula. Only the result is released here; the formula is dropped in the next step.
  // Plain text keeps its string in objId.
  if (oldKind == Kind(SSCellKind::kTextNormal)) {
    if (oldValue != 0.0) strfree(ctx, static_cast<uint32_t>(oldValue));
    cell->value = 0.0;
  } else if (CellIsText(ctx, oldKind)) {
    strfree(ctx, static_cast<uint32_t>(oldObj));
    cell->objId = 0;
  }
  if (CellIsFormula(ctx, oldKind)) {
    // Putting the same array number again leaves the array formula in place; a different number, 0
    // included, dissolves it first.
    if (oldArray != 0 && oldArray != arrayForm) FormulaDeleteArrayFormula(ctx, id);
    // The old formula is unregistered while objId still names it, so this has to stay ahead of the
    // assignment below.
    FormulaFormMgr(ctx, 0, id, cell, addr);
  }

  cell->arrayForm = static_cast<uint16_t>(arrayForm);
  // Only a formula (or an array formula's output) waits for recalculation: a
  // constant marked obsolete would never be cleared, stay counted and be
  // queued again by every put.
  FormulaMakeCellObs(ctx, id, CellIsFormula(ctx, kind) || arrayForm > 0 ? recalc : 0);

  const bool bulk = TestFlag(ctx, ctxflag::kBulkTransfer);
  if (CellIsText(ctx, kind)) {
    cell->objId = objId;
    cell->value = 0.0;
  } else if (CellIsFormula(ctx, kind)) {
    cell->objId = objId;
    // The formula is registered only after objId holds it.
    FormulaFormMgr(ctx, 1, id, cell, addr);
    cell->value = value;
    // In a bulk transfer the formula arrives with its text result, so the cell takes its own
    // reference to that string. A later overwrite or removal gives it back.
    if (bulk && kind == Kind(SSCellKind::kTextNormal) && value > 0.0 && g->calcMode != 1)
      strcopy(ctx, static_cast<uint32_t>(value));
  } else {
    cell->value = value;
  }

  g->cellPlaced = 1;
  SetFlag(ctx, ctxflag::kScrollThumbsStale);  // the sheet's extent may have grown
  cell->flags &= ~cellflag::kRepaintAfterCalc;
  cell->flags |= cellflag::kTagged;

  // With optimal recalculation on, putting 5 over an equal 5 leaves the dependents alone. Creating
  // a cell with 0.0 still counts as a change, because the old kind was kEmpty.
  const bool unchanged = (g->options & docopt::kOptimalRecalc) && !bulk &&
                         dbl_equal(oldValue, value) && oldKind == kind && oldObj == cell->objId;
  if (!unchanged) FormulaSenseScan(ctx, id);
  // The cell is calculated at once only if recalculation was asked for, calcMode is not 1, no bulk
  // transfer is running and it lies outside the sort plate.
  if (!bulk && g->calcMode != 1 && recalc && plate != kSortPlate)
    FormulaCalcCell(ctx, id, column, row, plate);
  if (recalc) {
    SetFlag(ctx, ctxflag::kRecalcPending);
    if (plate < kMaxSheets) SetFlag(ctx, ctxflag::kBackRecalcPending);
    // In calcMode 1 the value passed in is replaced by the sSPLNOTHING marker for a kNormal cell.
    if (kind == Kind(SSCellKind::kNormal) && g->calcMode == 1) cell->value = sSPLNOTHING;
  }
  if (!unchanged) ssUpdateIndirectArray(ctx);
  return id;
}

// A result of 0 means the position is now free; an id means the cell stayed as a blank because
// others depend on it.
uint32_t RemoveCell(SSContext* ctx, const SSCoord* addr) {
  return PutCell(ctx, kPutNoCheck, addr, Kind(SSCellKind::kRemove), 0.0, 0, 0, 0);
}
// Returns the id of the blanked cell, or 0 when there was none.
uint32_t ClearCell(SSContext* ctx, const SSCoord* addr) {
  return PutCell(ctx, kPutNoCheck, addr, Kind(SSCellKind::kClearBlank), 0.0, 0, 0, 0);
}
uint32_t DeleteCell(SSContext* ctx, const SSCoord* addr) {
  return PutCell(ctx, kPutNoCheck, addr, Kind(SSCellKind::kDeleteBlank), 0.0, 0, 0, 0);
}

// Returns 1 when the cell was freed, and the caller must then clear its slot; 0 means it was
// blanked and keeps its place. The caller has to journal the cell beforehand.
int cell_remove(SSContext* ctx, uint32_t id, const SSCoord* addr) {
  SSCell* cell = CellPtr(ctx, id);
  JavaNoteCell(ctx, addr->column, addr->row, addr->sheet);
  // Dependents are notified while the cell still has its content and links.
  FormulaSenseScan(ctx, id);
  if (CellIsFormula(ctx, cell->kind)) {
    if (cell->kind == Kind(SSCellKind::kTextNormal) && cell->value != 0.0) {
      strfree(ctx, static_cast<uint32_t>(cell->value));
      cell->value = 0.0;
    }
    if (cell->objId != 0 && cell->arrayForm != 0) FormulaDeleteArrayFormula(ctx, id);
    FormulaFormMgr(ctx, 0, id, cell, addr);
  } else if (CellIsText(ctx, cell->kind)) {
    uint32_t sid = static_cast<uint32_t>(cell->objId);
    // The string is journalled before its release, since this cell may hold the last reference and
    // an undo needs the bytes.
    if (IsValidObj(ctx, sid)) NoteObject(ctx, 2, sid, ObjPtr(ctx, sid), getObjSize(ctx, sid));
    strfree(ctx, sid);
    cell->objId = 0;
  }
  SetRowChanged(ctx, addr->sheet, addr->row, -1, 1);
  // During undo replay the cell is freed outright, with neither the dependents test nor the format
  // entry.
  if (!ctx->undo.undoReplaying) {
    // Dependents still point to this cell, so it is emptied and not freed. It remains a cell
    // record, and so the sheet's count is not lowered.
    if (FormulaHaveBkptrs(ctx, cell)) {
      ssClearCellFormats(ctx, id, cell, addr);
      return 0;
    }
    SSRowColFormat* rowFormat = ssGetRowColFormat(ctx, addr->sheet, addr->row, 1);
    const bool formatted =
        rowFormat != nullptr || ssGetRowColFormat(ctx, addr->sheet, addr->column, 0) != nullptr;
    // Where the row or column has a format, the position is entered as kSlotPlain now that no cell
    // marks it. rowFormat may be null when only the column is formatted.
    if (formatted && !TestFlag(ctx, ctxflag::kNoPositionFormats))
      addCellToRowList(ctx, rowFormat, addr->sheet, addr->row, addr->column, kSlotPlain);
  }
  // The id leaves the obsolete list before the object is freed, or the queue would hold an id with
  // no cell behind it.
  FormulaRemoveCellFromObsList(ctx, &ctx->queues.natural, id);
  objPoolFree(ctx, id, ctx->cellPool);
  SSDocGlobals* g = ctx->docGlobals;
  if (addr->sheet < kMaxSheets && addr->sheet < g->sheetCount) g->sheets[addr->sheet].cellCount--;
  return 1;
}

void ssClearCellFormats(SSContext* ctx, uint32_t id, SSCell* cell, const SSCoord* addr) {
  // The link to the dependents and its related flag bits are saved across the memset. Losing them
  // would cut off the very formulas for which cell_remove keeps the cell.
  const int32_t bkptr = cell->bkptr;
  const uint32_t kept = cell->flags & (cellflag::kInlineDependent | cellflag::kListCountMask);
  std::memset(cell, 0, sizeof *cell);
  cell->bkptr = bkptr;
  cell->flags = kept;
  SetCellAddr(cell, *addr);
  cell->kind = Kind(SSCellKind::kEmpty);
  cell->attr = ctx->defAttrDex;
  SetChanged(ctx, id, -1);
}

void ssUpdateIndirectArray(SSContext* ctx) {
  SSCellStoreState& s = ctx->cells;
  // The lists are tagged at most once per value of the action counter, so further calls within one
  // action return here.
  if (s.actionCounter == s.indirectMark) return;
  SSDocGlobals* g = ctx->docGlobals;
  auto tagIfAny = [&](int slot) {
    uint32_t list = static_cast<uint32_t>(g->handles[slot]);
    if (list != 0 && zSizeArray(ctx, list) > 0) FormulaTagArrayObs(ctx, list);
  };
  tagIfAny(handle::kIndirectCells);
  tagIfAny(handle::kOffsetCells);
  int32_t now = ssGetCurTimeOfDay(ctx);
  // Days are compared in local time. With an offset of 3600, going from 82799 to 82800 moves the
  // sum from 86399 to 86400, so the day number goes from 0 to 1 and the today cells are tagged.
  if ((now + SSGMTOffset) / 86400 != (s.lastTime + SSGMTOffset) / 86400)
    tagIfAny(handle::kTodayCells);
  if (now != s.lastTime) tagIfAny(handle::kNowCells);
  // The time is stored only after both comparisons, which need the previous one.
  s.lastTime = now;
  s.indirectMark = s.actionCounter;
}

}  // namespace gridwork
