// The four name passes of a move. Absolute names are resolved against the
// current cell and stored back with every component absolute; relative names
// change only in their absolute components. A name whose range is deleted
// is journalled and undefined, so undo brings it back.
#include "restructure/name_moves.h"

#include <cstring>
#include <string>

#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/recalc.h"
#include "model/cell_kinds.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/range_overlap.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/zarray.h"
#include "restructure/range_adjust.h"

namespace gridwork {

namespace {

constexpr int kNameRecord = 13;

// With neither mode set, the passes treat the change as a plain move from source to target.
bool isDeletion(const SSContext* ctx) { return ctx->moves.deleteMode != 0; }
bool isInsertion(const SSContext* ctx) { return ctx->moves.insertMode != 0; }

// Calls fn(id, entry) for every name of the document, in list order; the
// entry is fetched again each time, since a pass may move the heap.
template <typename Fn>
bool forEachName(SSContext* ctx, Fn fn) {
  const uint32_t list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]);
  // A document without names counts as passed, so the fit checks let the move go on.
  if (list == 0) return true;
  for (int32_t i = 0; i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    SSNameEntry* e = NameEntry(ctx, id);
    // A false from fn ends the walk and becomes its result, which is how the fit checks refuse.
    // The passes that change names return true throughout. An id without an entry is skipped.
    if (e != nullptr && !fn(id, e)) return false;
  }
  return true;
}

bool defined(const SSNameEntry* e) { return (e->flags & nameflag::kUndefined) == 0; }
bool relative(const SSNameEntry* e) { return (e->flags & nameflag::kRelative) != 0; }

// An absolute name in play, resolved against the current cell.
bool absoluteInPlay(SSContext* ctx, const SSNameEntry* e, SSRange* r) {
  // Relative and undefined names are turned away before r is filled, so r may be used only after
  // true. A name that resolves to a sheet outside 0 to 255 is left out as well.
  if (relative(e) || !defined(e)) return false;
  getRngFromNameP(ctx, e, r, ssCurrentCell(ctx));
  return r->firstSheet >= 0 && r->firstSheet <= 255;
}

// The whole entry: the heap's size of a name (88, its size in the file
// formats) stops short of its flags.
void noteName(SSContext* ctx, uint32_t id) {
  NoteObject(ctx, kNameRecord, id, ObjPtr(ctx, id), static_cast<int32_t>(sizeof(SSNameEntry)));
}

void undefine(SSContext* ctx, uint32_t id, SSNameEntry* e) {
  // Noted while the entry is still whole, since the record must hold the definition that undo
  // brings back.
  noteName(ctx, id);
  // The text gets its own copy, so DelName does not have to read it through the entry it is
  // deleting.
  const std::string text = e->name != nullptr ? e->name : "";
  DelName(ctx, text.c_str());
}

// An insertion that would push the range past the grid's far edge.
bool pushedOff(const SSContext* ctx, const SSRange& r, const SSRange* source) {
  // The source is the block that shifts, and only the inserted axis matters. With a source ending
  // at row 96, a range ending at row 96 passes and one ending at 97 is refused. Sheets are meant
  // when neither rows nor columns are set.
  if (ctx->moves.insertRows) return r.lastRow > source->lastRow;
  if (ctx->moves.insertCols) return r.lastColumn > source->lastColumn;
  return r.lastSheet > source->lastSheet;
}

// Gives the name its new range. The old and new cells are compared in resolved form, because the
// stored form may change even when the cells do not.
void storeMoved(SSContext* ctx, uint32_t id, const SSRange& r) {
  SSNameEntry* e = NameEntry(ctx, id);
  SSRange current{};
  getRngFromNameP(ctx, e, &current, ssCurrentCell(ctx));
  SSRelRange rel{};
  RngToRRng(ctx, r, &rel);
  if (std::memcmp(&current, &r, sizeof r) != 0) {
    // The note comes before the change so that it holds the old range, and the entry is fetched
    // again because noting may move the heap. The old range must reach preMove before it is
    // overwritten: a name on rows 10 to 12 that moves to 12 to 14 keeps 10 to 12 there.
    noteName(ctx, id);
    e = NameEntry(ctx, id);
    e->preMove = e->range;
    e->range = rel;
    e->flags |= nameflag::kPreMoveValid;
    ssRedefName(ctx, id);
  } else {
    // The cells are the same, so the name gets neither a mark nor a note, and Mv2Names will pass
    // over it.
    e->range = rel;
  }
}

}  // namespace

int Mv1Names(SSContext* ctx, const SSRange* source, const SSRange* target, const SSRange* deleted) {
  if (ctx->undo.undoReplaying || ctx->docGlobals == nullptr) return 1;
  if (isInsertion(ctx)) {
    const bool fits = forEachName(ctx, [&](uint32_t, SSNameEntry* e) {
      SSRange r{};
      return !absoluteInPlay(ctx, e, &r) || !pushedOff(ctx, r, source);
    });
    if (!fits) return 0;
  }
  // The shift is the distance between the first corners: a source at row 10 and a target at row 13
  // give 3, and a target above the source gives a negative number.
  const int dCol = target->firstColumn - source->firstColumn;
  const int32_t dRow = target->firstRow - source->firstRow;
  const int dSheet = target->firstSheet - source->firstSheet;
  forEachName(ctx, [&](uint32_t id, SSNameEntry* e) {
    SSRange r{};
    if (!absoluteInPlay(ctx, e, &r)) return true;
    if (isDeletion(ctx) && deleted != nullptr) {
      // With both corners among the deleted cells nothing of the range is left, so the name goes.
      // With one corner inside, the range is trimmed and stored at once; if nothing could be
      // trimmed, it goes on to the general adjustment below.
      const int corners = get_range_overlap(ctx, &r, deleted);
      if (corners == 2) {
        undefine(ctx, id, e);
        return true;
      }
      if (corners == 1 && CutDeletedPart(ctx, &r, deleted)) {
        BksName(ctx, id);
        storeMoved(ctx, id, r);
        return true;
      }
    }
    // MvAdjRange changes r in place, while the tests below ask where the name lay before the move.
    const SSRange original = r;
    const bool farEdge = isDeletion(ctx) && deleted != nullptr &&
                         (r.lastColumn == deleted->lastColumn || r.lastRow == deleted->lastRow);
    const int moved = MvAdjRange(ctx, &r, farEdge ? target : source, dCol, dRow, dSheet);
    const bool meets = RngXRng(ctx, &original, source) || RngXRng(ctx, &original, target);
    if (isInsertion(ctx)) {
      // The range did not change, so nothing is stored. A name that touches the moving cells still
      // has its dependents marked and its entry noted.
      if (moved == 0) {
        if (meets) {
          BksName(ctx, id);
          noteName(ctx, id);
        }
        return true;
      }
      if (moved == 1) BksName(ctx, id);
    } else if (isDeletion(ctx)) {
      // Unless the adjustment answered 2, only a name that met the target goes on to be stored.
      // One that met just the source has its dependents marked and keeps its range.
      if (moved != 2) {
        if (RngXRng(ctx, &original, target)) {
          BksName(ctx, id);
        } else {
          if (RngXRng(ctx, &original, source)) BksName(ctx, id);
          return true;
        }
      }
    } else {
      // In a plain move, a name that touches neither source nor target is left alone. For the
      // others, BksName runs while the old range is still in place.
      if (!meets) return true;
      BksName(ctx, id);
    }
    storeMoved(ctx, id, r);
    return true;
  });
  return 1;
}

// Works out the new range without touching the name itself; Mv1RNames acts on the answer. Each
// absolute side is adjusted by its own coordinate and the relative sides pass through unchanged.
int MvRNamesUsingSides(SSContext* ctx, uint32_t nameId, SSRelRange* out, const SSRange* source,
                       const SSRange* target, const SSRange* deleted) {
  const SSNameEntry* e = NameEntry(ctx, nameId);
  if (e == nullptr) return 2;
  const SSRelRange& rel = e->range;
  const SSMoveState& m = ctx->moves;
  if (m.insertMode || m.deleteMode) {
    // If both sides are relative on the axis being changed, there is nothing to adjust. A name
    // with an absolute column and relative rows is left alone when rows are inserted but goes on
    // when columns are.
    const bool rows = m.insertRows || m.deleteRows;
    const bool cols = m.insertCols || m.deleteCols;
    if (rows && !rel.firstRowAbs && !rel.secondRowAbs) return 2;
    if (cols && !rel.firstColumnAbs && !rel.secondColumnAbs) return 2;
    if (!rows && !cols && !rel.firstSheetAbs && !rel.secondSheetAbs) return 2;
  }
  SSRange resolved{};
  getRngFromNameP(ctx, e, &resolved, ssCurrentCell(ctx));
  // Only the resolved first sheet is compared, and a deletion of sheets skips the test.
  if (!m.deleteSheets &&
      (resolved.firstSheet < source->firstSheet || resolved.firstSheet > source->lastSheet))
    return 2;
  if (m.deleteMode && deleted != nullptr) {
    // One absolute side inside the deleted block is enough to lose the name; unlike the absolute
    // names, nothing is trimmed. When rows 5 to 7 go, a name with one side fixed at row 6 answers
    // 1 wherever its other side lies.
    auto inside = [](int v, int first, int last) { return v >= first && v <= last; };
    if (m.deleteRows) {
      if ((rel.firstRowAbs && inside(rel.firstRow, deleted->firstRow, deleted->lastRow)) ||
          (rel.secondRowAbs && inside(rel.secondRow, deleted->firstRow, deleted->lastRow)))
        return 1;
    } else if (m.deleteCols) {
      if ((rel.firstColumnAbs &&
           inside(rel.firstColumn, deleted->firstColumn, deleted->lastColumn)) ||
          (rel.secondColumnAbs &&
           inside(rel.secondColumn, deleted->firstColumn, deleted->lastColumn)))
        return 1;
    } else if ((rel.firstSheetAbs &&
                inside(rel.firstSheet, deleted->firstSheet, deleted->lastSheet)) ||
               (rel.secondSheetAbs &&
                inside(rel.secondSheet, deleted->firstSheet, deleted->lastSheet))) {
      return 1;
    }
  }
  // MvAdjRange needs a full range, so each relative side is filled with the edge of the grid. A
  // name fixed to column 3 with relative rows becomes column 3 over all rows. The fillers are
  // never copied back.
  SSRange built{rel.firstRowAbs ? rel.firstRow : 0,
                rel.secondRowAbs ? rel.secondRow : kMaxRows - 1,
                static_cast<int16_t>(rel.firstColumnAbs ? rel.firstColumn : 0),
                static_cast<int16_t>(rel.firstSheetAbs ? rel.firstSheet : 0),
                static_cast<int16_t>(rel.secondColumnAbs ? rel.secondColumn : kMaxColumns - 1),
                static_cast<int16_t>(rel.secondSheetAbs ? rel.secondSheet : 255)};
  const bool farEdge = deleted != nullptr &&
                       (built.lastColumn == deleted->lastColumn ||
                        built.lastRow == deleted->lastRow || built.lastSheet == deleted->lastSheet);
  MvAdjRange(ctx, &built, farEdge ? target : source, target->firstColumn - source->firstColumn,
             target->firstRow - source->firstRow, target->firstSheet - source->firstSheet);
  *out = rel;
  // The out range starts as a copy of the old one, so relative offsets and the absolute flags
  // survive, and only absolute sides take the adjusted values.
  if (rel.firstRowAbs) out->firstRow = built.firstRow;
  if (rel.secondRowAbs) out->secondRow = built.lastRow;
  if (rel.firstColumnAbs) out->firstColumn = built.firstColumn;
  if (rel.secondColumnAbs) out->secondColumn = built.lastColumn;
  if (rel.firstSheetAbs) out->firstSheet = built.firstSheet;
  if (rel.secondSheetAbs) out->secondSheet = built.lastSheet;
  return 3;
}

int Mv1RNames(SSContext* ctx, const SSRange* source, const SSRange* target,
              const SSRange* deleted) {
  if (ctx->undo.undoReplaying || ctx->docGlobals == nullptr) return 1;
  const SSMoveState& m = ctx->moves;
  if (m.insertMode) {
    const bool fits = forEachName(ctx, [&](uint32_t, SSNameEntry* e) {
      if (!relative(e) || !defined(e)) return true;
      const SSRelRange& r = e->range;
      // Only an absolute far side has a fixed place that could be pushed off the grid.
      if (m.insertRows) return !(r.secondRowAbs && r.secondRow > source->lastRow);
      if (m.insertCols) return !(r.secondColumnAbs && r.secondColumn > source->lastColumn);
      return !(r.secondSheetAbs && r.secondSheet > source->lastSheet);
    });
    if (!fits) return 0;
  }
  forEachName(ctx, [&](uint32_t id, SSNameEntry* e) {
    if (!relative(e) || !defined(e)) return true;
    SSRelRange moved{};
    const int what = MvRNamesUsingSides(ctx, id, &moved, source, target, deleted);
    // Fetched again in case the calls above moved the heap.
    e = NameEntry(ctx, id);
    if (what == 1) {
      undefine(ctx, id, e);
    } else if (what == 3 && std::memcmp(&moved, &e->range, sizeof moved) != 0) {
      // Nothing is journalled here; Mv2RNames notes the marked names after the move. A name whose
      // range came out the same gets no mark, so that pass skips it.
      e->flags |= nameflag::kPreMoveValid;
      e->preMove = e->range;
      e->range = moved;
    }
    return true;
  });
  return 1;
}

int Mv2Names(SSContext* ctx, const SSRange*, const SSRange*) {
  if (ctx->undo.undoReplaying || ctx->docGlobals == nullptr) return 1;
  forEachName(ctx, [&](uint32_t id, SSNameEntry* e) {
    // The mark alone selects the names, so source and target are not needed.
    if (relative(e) || !defined(e) || (e->flags & nameflag::kPreMoveValid) == 0) return true;
    // Mv1Names calls BksName before a new range is stored; this call finds the new range in place.
    // Clearing the mark afterwards keeps a later move from taking the name for one of its own.
    BksName(ctx, id);
    e = NameEntry(ctx, id);
    e->flags &= ~nameflag::kPreMoveValid;
    return true;
  });
  return 1;
}

int Mv2RNames(SSContext* ctx, const SSRange*, const SSRange*, int force) {
  // A nonzero force runs the pass even while an undo replays, though a missing document still ends
  // it.
  if ((ctx->undo.undoReplaying && force == 0) || ctx->docGlobals == nullptr) return 1;
  forEachName(ctx, [&](uint32_t id, SSNameEntry* e) {
    if (!relative(e) || !defined(e) || (e->flags & nameflag::kPreMoveValid) == 0) return true;
    // The copy is taken before the mark is cleared, so the noted record carries the mark together
    // with the previous range in preMove.
    const SSNameEntry image = *e;
    e->flags &= ~nameflag::kPreMoveValid;
    NoteObject(ctx, kNameRecord, id, &image, static_cast<int32_t>(sizeof image));
    return true;
  });
  return 1;
}

}  // namespace gridwork
