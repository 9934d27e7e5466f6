// How one formula follows a move. Only the executable tokens (before the
// marker) hold references. A relative component is an offset from the
// formula's own cell, so it changes when exactly one of the formula and its
// target moves; an absolute one changes when the target moves. A formula is
// copied on its first change and the copy interned again, so identical
// adjusted formulas share one object. A formula left unchanged whose ranges
// now lie elsewhere renews its registrations in the dependency grid.
#include "restructure/ref_adjust.h"

#include <cstring>
#include <vector>

#include "formula/arrays/array_formulas.h"
#include "formula/compiler/ref_parse.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formula_tokens.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/range_overlap.h"
#include "model/range_walks.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/zarray.h"
#include "restructure/cell_moves.h"
#include "restructure/name_moves.h"
#include "restructure/range_adjust.h"

namespace gridwork {

namespace {

// A registration to renew: the formula's range (or relative name) is now
// registered at `now` instead of `was`.
struct Renewal {
  SSRange was;
  SSRange now;
  // 0 for a plain range reference; otherwise the name whose own registrations are renewed along
  // with the range.
  uint32_t name;
};

struct Delta {
  int col;
  int32_t row;
  int sheet;
};

// Target start minus source start: a block going from row 5 to row 7 gives row 2, and a deletion
// that pulls cells up gives a negative row.
Delta deltaOf(const SSRange* source, const SSRange* target) {
  return Delta{target->firstColumn - source->firstColumn, target->firstRow - source->firstRow,
               target->firstSheet - source->firstSheet};
}

bool onGrid(const SSCoord& a) {
  return a.column >= 0 && a.column < kMaxColumns && a.row >= 0 && a.row < kMaxRows &&
         a.sheet >= 0 && a.sheet <= 255;
}

// For rows and columns this tests the low bound of the first corner and the high bound of the
// last, which is enough when first <= last.
bool rangeOnGrid(const SSRange& r) {
  return r.firstColumn >= 0 && r.lastColumn < kMaxColumns && r.firstRow >= 0 &&
         r.lastRow < kMaxRows && r.firstSheet >= 0 && r.lastSheet <= 255 && r.lastSheet >= 0 &&
         r.firstSheet <= 255;
}

// Adds d to a component (absolute: the coordinate; relative: the offset).
int16_t add16(int16_t v, int d) { return static_cast<int16_t>(v + d); }

// Handles one formula cell for one move. The constructor settles the mode and the cell's final
// address; run() walks the tokens and then either parks the changed copy or, when no copy was
// made, renews registrations. The three ranges are held as pointers and must outlive the object.
class FormulaFixer {
 public:
  FormulaFixer(SSContext* ctx, uint32_t cellId, const SSCoord& cell, const SSRange* source,
               const SSRange* target, const SSRange* deleted)
      : ctx_(ctx),
        cellId_(cellId),
        cell_(cell),
        source_(source),
        target_(target),
        deleted_(deleted),
        d_(deltaOf(source, target)) {
    const SSMoveState& m = ctx->moves;
    checkOnly_ = m.checkOnly != 0;
    // Check-only overrides the insert and delete flags. With checkOnly_, insertion_ and deletion_
    // all false, the move is a cut-move.
    insertion_ = !checkOnly_ && m.insertMode != 0;
    deletion_ = !checkOnly_ && m.deleteMode != 0 && deleted != nullptr;
    structural_ = insertion_ || deletion_;
    // In a check-only pass the formula counts as staying put, even though its cell may lie in the
    // range passed as source.
    formulaMoves_ = !checkOnly_ && CoordInRng(ctx, &cell, source) != 0;
    newCell_ = cell;
    if (formulaMoves_) {
      newCell_.row += d_.row;
      newCell_.column = add16(newCell_.column, d_.col);
      newCell_.sheet = add16(newCell_.sheet, d_.sheet);
    }
  }

  void run() {
    SSCell* c = CellPtr(ctx_, cellId_);
    // A formula inside the deleted block is released, not adjusted. NoteCell comes first so that
    // the journal gets the cell while it still has its formula.
    if (deletion_ && CoordInRng(ctx_, &cell_, deleted_)) {
      NoteCell(ctx_, &cell_, c);
      if (c->arrayForm != 0) deleteArrayFormula(ctx_, cellId_);
      form_mgr(ctx_, 0, cellId_, CellPtr(ctx_, cellId_), &cell_);
      return;
    }
    formula_ = static_cast<uint32_t>(c->objId);
    if (FormulaObj(ctx_, formula_) == nullptr) return;
    walk();
    // A non-zero copy_ is the sign that at least one token was rewritten.
    if (copy_ != 0)
      park();
    else
      finishUnchanged();
  }

 private:
  // The bytes of the formula being written: the copy once there is one.
  uint8_t* base() { return reinterpret_cast<uint8_t*>(ObjPtr(ctx_, copy_ ? copy_ : formula_)); }

  // Takes an offset, not a pointer, because base() switches from the original to the copy at the
  // first write. Tokens are overwritten at their old length, so offsets found by walk() hold in
  // both. If no copy can be made the token stays as it was.
  void write(int32_t at, const void* token, size_t size) {
    if (copy_ == 0) {
      copy_ = FormulaObjCopy(ctx_, formula_);
      if (copy_ == 0) return;
      renewals_.clear();  // the parked formula registers afresh
    }
    std::memcpy(base() + at, token, size);
  }

  void walk() {
    const int32_t size = getObjSize(ctx_, formula_);
    for (int32_t at = static_cast<int32_t>(sizeof(SSFormulaObj)); at + 4 <= size;) {
      int16_t type;
      std::memcpy(&type, base() + at, sizeof type);
      const int step = TokenStep(type);
      // A token of unknown length or one reaching past the object's end also stops the walk, so
      // the handlers below load whole tokens.
      if (type == int16_t(SSTokenType::kMarker) || type == int16_t(SSTokenType::kEnd) ||
          step == 0 || at + step > size)
        return;
      switch (static_cast<SSTokenType>(type)) {
        case SSTokenType::kCellRef:
          cellRef(at);
          break;
        case SSTokenType::kRange:
          rangeRef(at);
          break;
        case SSTokenType::kRangeName:
          nameRef(at);
          break;
        default:
          break;
      }
      at += step;
    }
  }

  // Replaces just the two-byte type at the head of the token; the other fields and the length
  // stay, so the walk's step is still right.
  void invalidate(int32_t at, const void* token, size_t size, SSTokenType bad) {
    std::vector<uint8_t> bytes(static_cast<const uint8_t*>(token),
                               static_cast<const uint8_t*>(token) + size);
    const auto t = static_cast<int16_t>(bad);
    std::memcpy(bytes.data(), &t, sizeof t);
    ctx_->moves.refInvalidated = 1;
    write(at, bytes.data(), size);
  }

  void cellRef(int32_t at) {
    SSCellRefTok t = TokLoad<SSCellRefTok>(base() + at);
    SSCoord a{};
    CoordFromRef(ctx_, &a, &t, &cell_);
    bool lost = false;
    // In an insertion the source ends at the last cells that still fit after the shift; a
    // reference beyond that end is pushed off. With a source of rows 10-97 moving down 2, a
    // reference to row 98 is lost. Sheets are compared just when the insertion shifts sheets.
    if (insertion_)
      lost = a.row > source_->lastRow || a.column > source_->lastColumn ||
             (d_.sheet != 0 && a.sheet > source_->lastSheet);
    else if (deletion_)
      lost = CoordInRng(ctx_, &a, deleted_) != 0;
    else if (checkOnly_)
      lost = !onGrid(a);
    if (lost) return invalidate(at, &t, sizeof t, SSTokenType::kBadCell);
    if (checkOnly_) return;
    const bool targetMoves = CoordInRng(ctx_, &a, source_) != 0;
    // Nothing changes when neither end moves. When both move, absolute components still have to
    // follow, so that case goes on.
    if (targetMoves == formulaMoves_ && !targetMoves) return;
    const SSCellRefTok before = t;
    // Example for a formula in row 10 that refers to row 4, relative offset -6, and a move by 2.
    // Target alone moves: -6 becomes -4, naming row 6. Formula alone moves: -6 becomes -8, still
    // row 4 from row 12. Both move: the offset stays, while an absolute 4 becomes 6.
    auto adjust = [&](int16_t& v, int16_t absolute, int d) {
      if (d == 0) return;
      if (targetMoves && !formulaMoves_)
        v = add16(v, d);
      else if (targetMoves && formulaMoves_ && absolute)
        v = add16(v, d);
      else if (!targetMoves && formulaMoves_ && !absolute)
        v = add16(v, -d);
    };
    adjust(t.column, t.columnAbs, d_.col);
    adjust(t.row, t.rowAbs, d_.row);
    adjust(t.sheet, t.sheetAbs, d_.sheet);
    // Writing makes a private copy, so an unchanged token must not reach write(), or the formula
    // would be parked for nothing.
    if (std::memcmp(&t, &before, sizeof t) != 0) write(at, &t, sizeof t);
  }

  // Cuts the deleted part off a range with one corner deleted; true when the
  // range ends before the deleted block and needs no further adjustment.
  bool cutDeleted(SSRange* r) {
    const SSMoveState& m = ctx_->moves;
    if (m.deleteRows) {
      // With rows 5-7 deleted, a range of rows 3-6 is cut to 3-4 and is finished, as it lies above
      // the block. Rows 6-9 are cut to 8-9 and still have to shift, so false is returned.
      if (r->firstRow < deleted_->firstRow) return r->lastRow = deleted_->firstRow - 1, true;
      r->firstRow = deleted_->lastRow + 1;
    } else if (m.deleteCols) {
      if (r->firstColumn < deleted_->firstColumn)
        return r->lastColumn = static_cast<int16_t>(deleted_->firstColumn - 1), true;
      r->firstColumn = static_cast<int16_t>(deleted_->lastColumn + 1);
    } else {
      // Sheets are the case left when neither the row nor the column flag is set.
      if (r->firstSheet < deleted_->firstSheet)
        return r->lastSheet = static_cast<int16_t>(deleted_->firstSheet - 1), true;
      r->firstSheet = static_cast<int16_t>(deleted_->lastSheet + 1);
    }
    return false;
  }

  // Works on coordinates: the token is decoded from the formula's old cell, cut and shifted as a
  // range, then encoded for the formula's new cell.
  void rangeRef(int32_t at) {
    const SSRangeRefTok t = TokLoad<SSRangeRefTok>(base() + at);
    SSRange r{};
    RngFromRef(ctx_, &r, &t, &cell_);
    // The position before any cut or shift, needed later to find the old registration.
    const SSRange old = r;
    if (checkOnly_) {
      if (!rangeOnGrid(r)) invalidate(at, &t, sizeof t, SSTokenType::kBadRange);
      return;
    }
    // A range that ends beyond the source is invalidated as a whole; it is not cut back to the
    // part that still fits.
    if (insertion_ && (r.lastRow > source_->lastRow || r.lastColumn > source_->lastColumn ||
                       (d_.sheet != 0 && r.lastSheet > source_->lastSheet)))
      return invalidate(at, &t, sizeof t, SSTokenType::kBadRange);
    bool adjust = true;
    if (deletion_) {
      // Two deleted corners leave nothing to refer to; one leaves a part, which cutDeleted keeps.
      const int corners = get_range_overlap(ctx_, &r, deleted_);
      if (corners == 2) return invalidate(at, &t, sizeof t, SSTokenType::kBadRange);
      if (corners == 1 && cutDeleted(&r)) adjust = false;
    }
    if (adjust) MvAdjRange(ctx_, &r, source_, d_.col, d_.row, d_.sheet);
    SSRangeRefTok out = t;
    // Words 0-2 are the first corner's column, row and sheet and words 3-5 their absolute flags;
    // words 6-8 and 9-11 are the same for the last corner.
    int16_t* w = out.words;
    // A relative component is measured from where the formula will be. For a range starting at row
    // 4 and a formula moving from row 10 to 12, the word is 4 - 10 - 2 = -8; an absolute one is
    // simply 4.
    auto back = [&](int16_t& v, int16_t absolute, int coordinate, int origin, int d) {
      v = static_cast<int16_t>(absolute ? coordinate
                                        : coordinate - origin - (formulaMoves_ ? d : 0));
    };
    back(w[0], w[3], r.firstColumn, cell_.column, d_.col);
    back(w[1], w[4], r.firstRow, cell_.row, d_.row);
    back(w[2], w[5], r.firstSheet, cell_.sheet, d_.sheet);
    back(w[6], w[9], r.lastColumn, cell_.column, d_.col);
    back(w[7], w[10], r.lastRow, cell_.row, d_.row);
    back(w[8], w[11], r.lastSheet, cell_.sheet, d_.sheet);
    if (std::memcmp(&out, &t, sizeof out) != 0) return write(at, &out, sizeof out);
    // Once there is a copy the formula gets parked, so collecting renewals would be wasted.
    if (copy_ != 0) return;
    SSRange now{};
    // The same token read from the new cell can name other cells: offsets -3 to -1 mean rows 7-9
    // from row 10 but rows 9-11 from row 12.
    RngFromRef(ctx_, &now, &t, &newCell_);
    const bool differs = std::memcmp(&now, &old, sizeof now) != 0;
    if (differs && (!formulaMoves_ || structural_)) renewals_.push_back(Renewal{old, now, 0});
    // The range names the same coordinates, but an insertion or deletion has shifted cells into or
    // out of them, so the result may differ.
    if (!differs && structural_ && (RngXRng(ctx_, &now, source_) || RngXRng(ctx_, &now, target_)))
      recalc_ = true;
  }

  // Leaves the token alone, since it holds a name id and no position. What can change is the area
  // a relative name stands for, which depends on the cell using it.
  void nameRef(int32_t at) {
    if (copy_ != 0 || checkOnly_ || (formulaMoves_ && !structural_)) return;
    const auto t = TokLoad<SSNameTok>(base() + at);
    const auto nameId = static_cast<uint32_t>(t.nameId);
    const SSNameEntry* e = NameEntry(ctx_, nameId);
    if (e == nullptr || (e->flags & nameflag::kRelative) == 0) return;
    const bool moved = (e->flags & nameflag::kPreMoveValid) != 0;
    // With neither the name nor the formula moved, both lookups below would give the same range.
    if (!moved && !formulaMoves_) return;
    SSRange was{}, now{};
    // MvPrep adjusts the names before the formulas, so the old area has to come from the saved
    // pre-move range when there is one.
    RRngToRng(ctx_, moved ? e->preMove : e->range, &was, cell_);
    RRngToRng(ctx_, e->range, &now, newCell_);
    if (std::memcmp(&was, &now, sizeof was) != 0) {
      renewals_.push_back(Renewal{was, now, nameId});
      recalc_ = true;
    }
    if (structural_ && RngXRng(ctx_, &now, source_)) recalc_ = true;
  }

  void finishUnchanged() {
    if (recalc_)
      ssObsTagCid(ctx_, cellId_, 0);
    else if (!structural_ && !checkOnly_)
      ssSenseScan(ctx_, cellId_);
    // All old registrations go before any new one is added. With renewals 1-3 to 3-5 and 3-5 to
    // 5-7, a single loop would add 3-5 for the first and then remove it again for the second.
    for (const Renewal& r : renewals_) {
      ssRmvRngBackPtr(ctx_, cellId_, &r.was);
      if (r.name != 0) ssRmvNameBackPtr(ctx_, r.name, cellId_);
    }
    for (const Renewal& r : renewals_) {
      ssAddRngToGrid(ctx_, &r.now);
      ssAddRngBackPtr(ctx_, cellId_, &r.now);
      if (r.name != 0) {
        ssAddNameToGrid(ctx_, r.name);
        ssAddNameBackPtr(ctx_, r.name, cellId_);
      }
    }
  }

  // Stores the new formula's id in the cell as a constant at the old address, then marks the cell
  // kGorch. Style, array link and protection are read beforehand and put back by hand, because
  // PutCell replaces the cell's content.
  void park() {
    FormulaObj(ctx_, copy_)->refCount = 0;
    // Interning may answer with an existing identical formula, so from here on shared is used and
    // not copy_.
    const uint32_t shared = shareform(ctx_, copy_);
    SSPutRecord held{};
    GetPutInfo(ctx_, cellId_, 0, &held);
    const bool prot = HasProtection(ctx_, cellId_) != 0;
    SSMoveState& m = ctx_->moves;
    m.reputting = 1;
    // The parked cell's hold on the formula; formfree in UnGorch gives it back.
    form_in_use(ctx_, shared);
    const int32_t suspended = ctx_->undo.undoSuspended;
    // Cells on the chart plate are parked without journalling; the caller's setting is restored
    // below.
    if (cell_.sheet == kChartPlate) ctx_->undo.undoSuspended = 1;
    SSCell* c = CellPtr(ctx_, cellId_);
    const uint16_t array = c->arrayForm;
    // The array link is taken off during the put and written to the cell PutCell returns, whose id
    // need not be cellId_.
    c->arrayForm = 0;
    // A double holds every 32-bit id exactly, so the id survives the trip through the cell's
    // value.
    const uint32_t id = PutCell(ctx_, kPutNoCheck, &cell_, Kind(SSCellKind::kConstant),
                                static_cast<double>(shared), 0, 0, 0);
    if (id != 0) {
      CellPtr(ctx_, id)->arrayForm = array;
      setCellStyleForCopy(ctx_, id, &held);
      SetType(ctx_, id, Kind(SSCellKind::kGorch), 1);
    }
    ctx_->undo.undoSuspended = suspended;
    m.parkedFormulas = 1;
    // Notes the final address, because the parked cell will be there once the cells have moved.
    SetTouched(ctx_, m.touched[0], m.touched[1], m.touched[2], &newCell_);
    m.reputting = 0;
    // Protection goes to the old address, where the cell still is.
    if (prot && id != 0) CellProtect(ctx_, &cell_);
  }

  SSContext* ctx_;
  uint32_t cellId_;
  SSCoord cell_;
  // Equals cell_ unless formulaMoves_ is set.
  SSCoord newCell_{};
  const SSRange* source_;
  const SSRange* target_;
  const SSRange* deleted_;
  Delta d_;
  bool checkOnly_ = false, insertion_ = false, deletion_ = false, structural_ = false;
  bool formulaMoves_ = false, recalc_ = false;
  uint32_t formula_ = 0;
  // 0 until the first changed token.
  uint32_t copy_ = 0;
  std::vector<Renewal> renewals_;  // grows with the formula's references
};

// The move tag (119) and the parked kind (207) fall outside this range, so a tagged cell is not
// tagged twice and a parked one is not adjusted again.
bool isFormulaKind(int kind) { return kind >= 100 && kind <= 117; }

// Ids come from lists and back pointers, so each is checked to be a live cell object before its
// kind is read.
void tagForMove(SSContext* ctx, uint32_t id) {
  if (id == 0 || !IsValidObj(ctx, id)) return;
  if ((ObjTypeWord(ctx, id) & kOMTypeMask) != uint16_t(OMType::kCell)) return;
  if (isFormulaKind(CellPtr(ctx, id)->kind)) SetType(ctx, id, Kind(SSCellKind::kMoveTag), 1);
}

void tagList(SSContext* ctx, int slot) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[slot]);
  if (list == 0) return;
  for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i)
    tagForMove(ctx, static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr)));
}

}  // namespace

// Ignores cells still carrying the move tag; callers must give them a formula kind first, as
// MvFixAllMT does.
void MvFixForm(SSContext* ctx, uint32_t cellId, const SSCoord* addr, const SSRange* source,
               const SSRange* target, const SSRange* deleted) {
  if (cellId == 0 || !isFormulaKind(CellPtr(ctx, cellId)->kind)) return;
  FormulaFixer(ctx, cellId, *addr, source, target, deleted).run();
}

void ssCheckPastedForm(SSContext* ctx, uint32_t cellId, const SSCoord* addr,
                       const SSRange* target) {
  SSMoveState& m = ctx->moves;
  const int32_t suspended = ctx->undo.undoSuspended;
  // Check-only mode and the journal setting are global to the context, so both are put back before
  // returning.
  m.checkOnly = 1;
  ctx->undo.undoSuspended = 1;
  m.parkedFormulas = 0;
  // Passing one range three times gives a displacement of zero, so nothing shifts and the grid
  // test alone can change a token.
  MvFixForm(ctx, cellId, addr, target, target, target);
  if (m.parkedFormulas) m.touchedSet = 1;
  m.checkOnly = 0;
  ctx->undo.undoSuspended = suspended;
}

// Takes the ranges from the move state, so MvPrep must have stored them before the walk.
int MvFixAll(SSContext* ctx, uint32_t cellId, SSCoord* addr, void*) {
  const SSMoveState& m = ctx->moves;
  MvFixForm(ctx, cellId, addr, m.moveSource, m.moveTarget, m.moveDeleted);
  return 1;
}

int MvFixAllMT(SSContext* ctx, uint32_t cellId, SSCoord* addr, void*) {
  if (CellPtr(ctx, cellId)->kind != Kind(SSCellKind::kMoveTag)) return 1;
  // The tag has to go before MvFixAll, because MvFixForm passes over tagged cells.
  SetType(ctx, cellId, Kind(SSCellKind::kNormal), 1);
  if (addr->sheet == kChartPlate)
    ssObsTagCid(ctx, cellId, 0);
  else
    ssMakeCellObs(ctx, cellId, 1);
  return MvFixAll(ctx, cellId, addr, nullptr);
}

int MvScan(SSContext* ctx, uint32_t cellId, SSCoord* addr, void*) {
  const SSCell* c = CellPtr(ctx, cellId);
  for (int i = 0;; ++i) {
    const int32_t dep = GetBkptr(ctx, CellPtr(ctx, cellId), i);
    // 0 ends the list of back pointers; negative entries are not cell ids and are skipped.
    if (dep == 0) break;
    if (dep > 0) tagForMove(ctx, static_cast<uint32_t>(dep));
  }
  ssMvScanCell(ctx, addr);
  c = CellPtr(ctx, cellId);
  // A formula inside the source moves itself, so it is tagged whether or not anything it refers to
  // moves.
  if (isFormulaKind(c->kind)) SetType(ctx, cellId, Kind(SSCellKind::kMoveTag), 1);
  return 1;
}

void ssSetMoveTargetEnd(const SSRange* source, SSRange* target) {
  // Source rows 5-9 with a target starting at 12 give a last row of 16. An empty source, ending
  // one before its start, gives an equally empty target.
  target->lastRow = target->firstRow + (source->lastRow - source->firstRow);
  target->lastColumn =
      static_cast<int16_t>(target->firstColumn + (source->lastColumn - source->firstColumn));
  target->lastSheet =
      static_cast<int16_t>(target->firstSheet + (source->lastSheet - source->firstSheet));
}

namespace {

// An insertion or deletion at the grid's far edge has nothing beyond it to
// move: its source ends one before it starts in the moved dimension. The
// references into what is deleted or pushed off are fixed all the same.
bool emptyEdgeMove(const SSMoveState& m, const SSRange* s) {
  if (!m.insertMode && !m.deleteMode) return false;
  const bool rows = s->firstRow <= s->lastRow, columns = s->firstColumn <= s->lastColumn,
             sheets = s->firstSheet <= s->lastSheet;
  // Deleting the last row gives a source that starts at kMaxRows and ends at kMaxRows - 1. The gap
  // must be exactly one and the other two dimensions in order.
  if (m.insertRows || m.deleteRows) return s->lastRow == s->firstRow - 1 && columns && sheets;
  if (m.insertCols || m.deleteCols) return s->lastColumn == s->firstColumn - 1 && rows && sheets;
  return s->lastSheet == s->firstSheet - 1 && rows && columns;
}

}  // namespace

int MvPrep(SSContext* ctx, const SSRange* source, SSRange* target, const SSRange* deleted) {
  SSMoveState& m = ctx->moves;
  // The state keeps the callers' pointers, not copies, and the target is completed in place below.
  m.moveSource = source;
  m.moveTarget = target;
  m.moveDeleted = deleted;
  // An unmoved start is answered with 0 and no message, unlike the refusal below.
  if (target->firstRow == source->firstRow && target->firstColumn == source->firstColumn &&
      target->firstSheet == source->firstSheet)
    return 0;
  ssSetMoveTargetEnd(source, target);
  const bool offGrid = target->lastColumn >= kMaxColumns || target->lastRow >= kMaxRows ||
                       target->lastSheet > 255 || target->firstColumn < 0 || target->firstRow < 0 ||
                       target->firstSheet < 0;
  const bool unordered =
      (source->firstRow > source->lastRow || source->firstColumn > source->lastColumn ||
       source->firstSheet > source->lastSheet) &&
      !emptyEdgeMove(m, source);
  // The tests run left to right, so no name is touched unless the ranges are acceptable.
  if (offGrid || unordered || Mv1Names(ctx, source, target, deleted) == 0 ||
      Mv1RNames(ctx, source, target, deleted) == 0) {
    bellmsg(ctx, kMsgOffGrid);
    return 0;
  }
  m.active = 1;
  if (m.insertMode || m.deleteMode) {
    // An insertion or deletion can affect references from anywhere, so every cell is visited
    // without tagging.
    SSaction(ctx, &MvFixAll);
  } else {
    // A cut-move tags first and fixes afterwards. The final walk covers all sheets, since a
    // dependent formula can lie anywhere, but adjusts just the tagged cells.
    RngAction(ctx, source, &MvScan, nullptr);
    tagList(ctx, handle::kPredictCells);
    tagList(ctx, handle::kGoalCells);
    SSaction(ctx, &MvFixAllMT);
  }
  m.active = 0;
  return 1;
}

uint32_t FormulaObjCopy(SSContext* ctx, uint32_t formulaId) {
  SSFormulaObj* f = FormulaObj(ctx, formulaId);
  if (f == nullptr) return 0;
  const int32_t size = getObjSize(ctx, formulaId);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(f);
  for (int32_t at = static_cast<int32_t>(sizeof(SSFormulaObj)); at + 4 <= size;) {
    int16_t type;
    std::memcpy(&type, bytes + at, sizeof type);
    // The marker does not stop this walk as it does the fixer's, so strings after it are held too.
    if (type == int16_t(SSTokenType::kEnd)) break;
    const int step = TokenStep(type);
    if (step == 0 || at + step > size) break;
    // Every string the pool releases with the formula is held once more.
    if (type == int16_t(SSTokenType::kStringLiteral) || type == int16_t(SSTokenType::kComment)) {
      int32_t sid;
      std::memcpy(&sid, bytes + at + 4, sizeof sid);
      if (sid != 0) strcopy(ctx, static_cast<uint32_t>(sid));
    }
    at += step;
  }
  const uint32_t copy = objCopy(ctx, formulaId);
  if (copy != 0) FormulaObj(ctx, copy)->flags = FormulaObj(ctx, formulaId)->flags;
  return copy;
}

int UnGorch(SSContext* ctx, uint32_t cellId, SSCoord* addr, void*) {
  // Other kinds are left alone with 1, so a walk over mixed cells goes on.
  if (CellPtr(ctx, cellId)->kind != Kind(SSCellKind::kGorch)) return 1;
  SSMoveState& m = ctx->moves;
  m.active = 1;
  SSPutRecord held{};
  GetPutInfo(ctx, cellId, 0, &held);
  const bool prot = HasProtection(ctx, cellId) != 0;
  SetType(ctx, cellId, Kind(SSCellKind::kConstant), 1);
  // The parked value is the formula's id, as stored by park().
  const auto formula = static_cast<uint32_t>(held.value);
  const int32_t suspended = ctx->undo.undoSuspended;
  ctx->undo.undoSuspended = 1;
  const uint32_t id = PutCell(ctx, kPutNoCheck, addr, Kind(SSCellKind::kNormal), 0.0,
                              static_cast<int32_t>(formula), CellPtr(ctx, cellId)->arrayForm, 1);
  ctx->undo.undoSuspended = suspended;
  if (id != 0) setCellStyleForCopy(ctx, id, &held);
  // Released after PutCell, so that the formula is not given up before the cell has taken it back.
  formfree(ctx, formula);
  if (prot && id != 0) CellProtect(ctx, addr);
  m.active = 0;
  return 1;
}

}  // namespace gridwork
