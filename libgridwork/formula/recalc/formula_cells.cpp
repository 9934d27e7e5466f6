// The formula registry and the dependents of cells.
//
// A registration walk reads the postfix tokens up to the marker and never
// steps past the object's size. Single-cell references become back-pointers
// on the referenced cell, ranges and names entries of the dependency grid
// (a relative name also its range resolved at the formula's cell); function
// calls put the cell on the lists recalculation re-tags. Dependents start in
// the cell's inline slot and move to an int array at the second distinct
// one; appends to the array are not de-duplicated, removals mark free slots.
#include "formula/recalc/formula_cells.h"

#include <cstring>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/ref_parse.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/rt_items.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/range_arith.h"
#include "model/row_table.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// Rows of the functions the registry lists.
constexpr int kRowRand = 38, kRowToday = 65, kRowNow = 70, kRowOffset = 132;
constexpr int kRowPredict = 133, kRowGoal = 134, kRowColumn = 146, kRowRow = 147;
constexpr int kRowSheet = 148, kRowRef = 149, kRowIndirect = 150;
constexpr int kRowRtContrib = 153, kRowRealTime = 154, kRowMvGet = 157, kRowMvPut = 159;

constexpr int16_t kRoleChangedCell = 2;  // PREDICT and GOAL name a cell to change

// The document list a call of the row puts the cell on: a handle slot, or
// -1 for the real-time contribution list, 0 for none.
int listSlotOf(int row) {
  // GOAL and PREDICT get a list although isVolatileRow leaves them out. The two real-time rows
  // missing here, kRowRealTime and kRowMvGet, fall to 0: they are counted in rtCount but put the
  // cell on no list.
  switch (row) {
    case kRowPredict:
      return handle::kPredictCells;
    case kRowRand:
      return handle::kRandCells;
    case kRowToday:
      return handle::kTodayCells;
    case kRowNow:
      return handle::kNowCells;
    case kRowIndirect:
      return handle::kIndirectCells;
    case kRowOffset:
      return handle::kOffsetCells;
    case kRowRow:
      return 276;
    case kRowColumn:
      return 277;
    case kRowSheet:
      return 278;
    case kRowRef:
      return 279;
    case kRowGoal:
      return handle::kGoalCells;
    case kRowRtContrib:
    case kRowMvPut:
      return -1;
    default:
      return 0;
  }
}

bool isVolatileRow(int row) {
  return row == kRowRand || row == kRowToday || row == kRowNow || row == kRowIndirect ||
         row == kRowOffset;
}

bool isRealTimeRow(int row) {
  return row == kRowRtContrib || row == kRowMvPut || row == kRowRealTime || row == kRowMvGet;
}

// Hands back the address of the word, not its value, so that listAdd can store a newly made array
// in it. Slot 0 means "no list" and must be filtered out by the caller.
int32_t* listHandle(SSContext* ctx, int slot) {
  SSDocGlobals* g = ctx->docGlobals;
  return slot == -1 ? &g->rtContribList : &g->handles[slot];
}

// The array is made on first use; if that fails, the cell simply stays unlisted. Without search
// the id is appended blindly, so the caller must know that it is not listed yet.
void listAdd(SSContext* ctx, int32_t* handleWord, uint32_t id, bool search) {
  if (*handleWord == 0) *handleWord = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 16, 16, 1));
  const uint32_t list = static_cast<uint32_t>(*handleWord);
  if (list == 0) return;
  const int32_t v = static_cast<int32_t>(id);
  if (search && zSrchArray(ctx, list, v) >= 0) return;
  zWriteArray(ctx, list, -1, &v);
}

void listRemove(SSContext* ctx, int32_t handleWord, uint32_t id) {
  if (handleWord == 0) return;
  const uint32_t list = static_cast<uint32_t>(handleWord);
  const int32_t at = zSrchArray(ctx, list, static_cast<int32_t>(id));
  if (at >= 0) RmvElement(ctx, list, at);
}

bool coordInGrid(const SSCoord& a, int plateLimit) {
  return a.column >= 0 && a.column < kMaxColumns && a.row >= 0 && a.row < kMaxRows &&
         a.sheet >= 0 && a.sheet < plateLimit;
}

// Testing only the low end of each first and the high end of each last is enough because
// RngFromRef has already put the corners in order.
bool rangeInGrid(const SSRange& r) {
  return r.firstColumn >= 0 && r.lastColumn < kMaxColumns && r.firstRow >= 0 &&
         r.lastRow < kMaxRows && r.firstSheet >= 0 && r.lastSheet < kMaxSheets;
}

// A relative part is an offset from the formula's cell: stored -2 at origin 5 gives 3, while an
// absolute 3 stays 3. The result may be negative, so callers check it against the grid.
int16_t resolve(int16_t stored, int16_t absolute, int origin) {
  return absolute ? stored : static_cast<int16_t>(stored + origin);
}

void cellRef(SSContext* ctx, int on, uint32_t id, const SSCellRefTok* t, const SSCoord* addr) {
  // The cell to change is no input of the formula, so it gets no dependent. The test stands before
  // the on/off split, which keeps registering and unregistering symmetrical.
  if (t->byRef == kRoleChangedCell) return;
  SSCoord a;
  CoordFromRef(ctx, &a, t, addr);
  if (!coordInGrid(a, kPlateLimit)) return;
  uint32_t target = GetCell(ctx, a.column, a.row, a.sheet);
  if (on) {
    // Only registration makes the missing cell. When unregistering, an absent cell has no
    // dependents to remove.
    if (target == 0)
      target = PutCell(ctx, kPutCheckLimit, &a, Kind(SSCellKind::kEmpty), 0.0, 0, 0, 0);
    if (target != 0) add_bkptr(ctx, target, id);
  } else if (target != 0) {
    rem_bkptr(ctx, target, id);
  }
}

void rangeRef(SSContext* ctx, int on, uint32_t id, const SSRangeRefTok* t, const SSCoord* addr) {
  SSRange r;
  RngFromRef(ctx, &r, t, addr);
  if (!rangeInGrid(r)) return;
  // The shared record is entered first, then the formula is listed on it. Unregistering takes off
  // only the dependent; an emptied record waits for the grid's rebuild.
  if (on) {
    ssAddRngToGrid(ctx, &r);
    ssAddRngBackPtr(ctx, id, &r);
  } else {
    ssRmvRngBackPtr(ctx, id, &r);
  }
}

// A name reference: the name's grid record lists the formula; a relative
// name also registers the range it resolves to at the formula's cell (the
// range before the move while a move has marked the name).
void nameRef(SSContext* ctx, int on, uint32_t id, const SSNameTok* t, const SSCoord* addr) {
  const auto nameId = static_cast<uint32_t>(t->nameId);
  const SSNameEntry* e = NameEntry(ctx, nameId);
  if (!e) return;
  if (on) {
    ssAddNameToGrid(ctx, nameId);
    ssAddNameBackPtr(ctx, nameId, id);
  } else {
    ssRmvNameBackPtr(ctx, nameId, id);
  }
  // An undefined name still lists the formula on its name record, but there is no range to
  // resolve. An absolute name needs no range record per formula.
  if (!(e->flags & nameflag::kRelative) || (e->flags & nameflag::kUndefined)) return;
  SSRange r{};
  // Removal must resolve to the same range that registration used. After a move the current
  // definition would give another one, and the formula would stay listed on the old range.
  if (!on && (e->flags & nameflag::kPreMoveValid))
    RRngToRng(ctx, e->preMove, &r, *addr);
  else
    getRngFromNameP(ctx, e, &r, *addr);
  if (on) {
    ssAddRngToGrid(ctx, &r);
    ssAddRngBackPtr(ctx, id, &r);
  } else {
    ssRmvRngBackPtr(ctx, id, &r);
  }
}

}  // namespace

void CoordFromRef(SSContext*, SSCoord* out, const SSCellRefTok* t, const SSCoord* origin) {
  out->column = resolve(t->column, t->columnAbs, origin->column);
  out->row = t->rowAbs ? t->row : static_cast<int32_t>(t->row) + origin->row;
  out->sheet = resolve(t->sheet, t->sheetAbs, origin->sheet);
}

// Words 0-2 hold the first corner's column, row and sheet, words 3-5 their absolute flags; words
// 6-11 repeat this for the last corner. Mixed corners can cross: with row 10 absolute and row
// offset 0 relative, a formula in row 12 gives 10..12, but one in row 3 gives 10..3, which the
// final swap turns into 3..10.
void RngFromRef(SSContext*, SSRange* out, const SSRangeRefTok* t, const SSCoord* origin) {
  const int16_t* w = t->words;
  out->firstColumn = resolve(w[0], w[3], origin->column);
  out->firstRow = w[4] ? w[1] : static_cast<int32_t>(w[1]) + origin->row;
  out->firstSheet = resolve(w[2], w[5], origin->sheet);
  out->lastColumn = resolve(w[6], w[9], origin->column);
  out->lastRow = w[10] ? w[7] : static_cast<int32_t>(w[7]) + origin->row;
  out->lastSheet = resolve(w[8], w[11], origin->sheet);
  ssVfySwapRange(out);
}

// One walk serves both directions, so unregistering retraces the references that registering
// entered. Relative references resolve against addr, so it must be the address the formula was
// registered at.
int form_mgr(SSContext* ctx, int on, uint32_t id, SSCell* cell, const SSCoord* addr) {
  const uint32_t fid = static_cast<uint32_t>(cell->objId);
  SSFormulaObj* f = fid ? FormulaObj(ctx, fid) : nullptr;
  if (!f || addr->sheet == kSortPlate) return 0;
  const int32_t size = getObjSize(ctx, fid);
  // Counted afresh on each walk, so registering again after loading does not double it.
  f->rtCount = 0;
  bool volatileFree = true;
  bool realTimeDropped = false;
  const uint8_t* base = reinterpret_cast<const uint8_t*>(f);
  for (int32_t at = static_cast<int32_t>(sizeof(SSFormulaObj)); at + 4 <= size;) {
    int16_t type;
    std::memcpy(&type, base + at, sizeof type);
    const int step = TokenStep(type);
    if (type == int16_t(SSTokenType::kMarker) || type == int16_t(SSTokenType::kEnd)) break;
    // A zero step would loop forever and an oversized one would read past the object. The code
    // after the loop still runs, so unregistering frees the formula even then.
    if (step == 0 || at + step > size) {
      SS_FAULT(ctx);  // a damaged token stream: register what came before
      break;
    }
    const uint8_t* tok = base + at;
    switch (static_cast<SSTokenType>(type)) {
      case SSTokenType::kCellRef: {
        const auto t = TokLoad<SSCellRefTok>(tok);
        cellRef(ctx, on, id, &t, addr);
        break;
      }
      case SSTokenType::kRange: {
        const auto t = TokLoad<SSRangeRefTok>(tok);
        rangeRef(ctx, on, id, &t, addr);
        break;
      }
      case SSTokenType::kFunction: {
        const auto t = TokLoad<SSFunctionTok>(tok);
        if (t.row < 0) break;
        if (isVolatileRow(t.row)) volatileFree = false;
        if (isRealTimeRow(t.row)) {
          f->rtCount++;
          // One call drops the cell's real-time back-pointers, however many real-time calls the
          // formula holds.
          if (!on && !realTimeDropped) {
            RemoveMyRealTimeBackptrs(ctx, id);
            realTimeDropped = true;
          }
        }
        const int slot = listSlotOf(t.row);
        if (slot == 0) break;
        // A formula with two RAND calls is listed once, as the second add finds it; on removal the
        // second call finds nothing and does no harm.
        if (on)
          listAdd(ctx, listHandle(ctx, slot), id, true);
        else
          listRemove(ctx, *listHandle(ctx, slot), id);
        break;
      }
      case SSTokenType::kRangeName: {
        const auto t = TokLoad<SSNameTok>(tok);
        nameRef(ctx, on, id, &t, addr);
        break;
      }
      default:
        break;
    }
    at += step;
  }
  // Flagged formulas go here only if the walk met no volatile call. During file reading the
  // duplicate search is skipped, so registering a cell twice then would list it twice.
  if (volatileFree && (f->flags & 1)) {
    if (on)
      listAdd(ctx, &ctx->docGlobals->handles[handle::kFurtherFormulaCells], id, !ctx->fileReading);
    else
      listRemove(ctx, ctx->docGlobals->handles[handle::kFurtherFormulaCells], id);
  }
  // The formula goes last because the walk reads its tokens. With objId zeroed, a repeated call
  // finds no formula and returns 0.
  if (!on) {
    formfree(ctx, fid);
    cell->objId = 0;
  }
  return on;
}

// Adding 7, 7, 9, 9 to a fresh cell gives inline 7, still inline 7, array {7, 9}, then {7, 9, 9}.
void add_bkptr(SSContext* ctx, uint32_t id, uint32_t dep) {
  if (dep == id) return;
  SSCell* c = CellPtr(ctx, id);
  const int32_t d = static_cast<int32_t>(dep);
  if (c->flags & cellflag::kInlineDependent) {
    if (c->bkptr == 0 || c->bkptr == d) {
      c->bkptr = d;
      return;
    }
    const uint32_t arr = xMakeArray(ctx, 4, 0, 2, 2, 1);
    if (arr == 0) return;
    const int32_t old = c->bkptr;
    zWriteArray(ctx, arr, -1, &old);
    zWriteArray(ctx, arr, -1, &d);
    // The cell pointer is fetched again after the array calls. Slot and flag must change together:
    // with the inline flag still set, the array's id would be read as a dependent.
    c = CellPtr(ctx, id);
    c->bkptr = static_cast<int32_t>(arr);
    c->flags &= ~cellflag::kInlineDependent;
    return;
  }
  if (c->bkptr == 0) {  // an array mode cell without its array: start one
    const uint32_t arr = xMakeArray(ctx, 4, 0, 2, 2, 1);
    if (arr == 0) return;
    CellPtr(ctx, id)->bkptr = static_cast<int32_t>(arr);
    zWriteArray(ctx, arr, -1, &d);
    return;
  }
  zWriteArray(ctx, static_cast<uint32_t>(c->bkptr), -1, &d);
}

void rem_bkptr(SSContext* ctx, uint32_t id, uint32_t dep) {
  SSCell* c = CellPtr(ctx, id);
  const int32_t d = static_cast<int32_t>(dep);
  if (c->flags & cellflag::kInlineDependent) {
    if (c->bkptr == d) c->bkptr = 0;
    return;
  }
  if (c->bkptr == 0) return;
  const uint32_t arr = static_cast<uint32_t>(c->bkptr);
  // A formula that refers to this cell twice may be listed twice, so the search repeats until none
  // is left. Each removal overwrites its slot, which lets the next search get further. The cell
  // stays in array mode even when no dependent remains.
  for (int32_t at; (at = zSrchArray(ctx, arr, d)) >= 0;) FFRmvElement(ctx, arr, at);
}

// dep must be non-zero, since an empty inline slot holds 0 and would match it.
int check_for_bkptr(SSContext* ctx, uint32_t id, uint32_t dep) {
  const SSCell* c = CellPtr(ctx, id);
  if (c->flags & cellflag::kInlineDependent) return c->bkptr == static_cast<int32_t>(dep) ? 1 : 0;
  if (c->bkptr == 0) return 0;
  return zSrchArray(ctx, static_cast<uint32_t>(c->bkptr), static_cast<int32_t>(dep)) >= 0 ? 1 : 0;
}

int32_t GetBkptr(SSContext* ctx, const SSCell* cell, int i) {
  if (cell->flags & cellflag::kInlineDependent) return i == 0 ? cell->bkptr : 0;
  if (cell->bkptr == 0) return 0;
  return zReadArray(ctx, static_cast<uint32_t>(cell->bkptr), nullptr, i, nullptr);
}

// Removed entries are stepped over, not taken for the end: {-1, -1, 9} answers 1 at index 2, while
// {-1, -1} runs on to the 0 past the last and answers 0.
int have_bkptrs(SSContext* ctx, const SSCell* cell) {
  for (int i = 0;; ++i) {
    const int32_t d = GetBkptr(ctx, cell, i);
    if (d == 0) return 0;
    if (d != -1) return 1;
  }
}

// Clears only this cell's list; the formulas that were on it keep their references and are not
// told.
void ssRemoveMyBackPtrs(SSContext* ctx, uint32_t id) {
  SSCell* c = CellPtr(ctx, id);
  if (!(c->flags & cellflag::kInlineDependent) && c->bkptr != 0) {
    KillArray(ctx, static_cast<uint32_t>(c->bkptr));
    c = CellPtr(ctx, id);
  }
  c->bkptr = 0;
  c->flags |= cellflag::kInlineDependent;
}

int RePutOne(SSContext* ctx, uint32_t id, const SSCoord* addr) {
  SSCell* c = CellPtr(ctx, id);
  // Kinds from 200 up, such as the empty kind 204, are passed over. The answer is 1 either way, so
  // it does not tell whether anything was registered.
  if (c->kind < 200) form_mgr(ctx, 1, id, c, addr);
  return 1;
}

}  // namespace gridwork
