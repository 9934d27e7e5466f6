// The tests that guard array formulas: whether a range would split one
// (edits, cuts, pastes, inserts, deletes, sorts), whether typed input may be
// stored at a cell, the output range holding a cell, and the four consistency
// tests of the table that the macro command runs. The failure texts are
// built from the host's catalogue and address texts.
#include <cstdio>
#include <cstring>
#include <string>

#include "formula/arrays/array_formulas.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/message_numbers.h"
#include "model/range_walks.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// Bounds are inclusive on both sides, so ranges that share a single cell overlap: rows 1-3 and 3-5
// meet because 1 <= 5 and 3 <= 3. Columns and sheets must meet as well.
bool overlaps(const SSRange& a, const SSRange& b) {
  return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
         b.firstColumn <= a.lastColumn && a.firstSheet <= b.lastSheet &&
         b.firstSheet <= a.lastSheet;
}

// Equal ranges count as within each other, so an operation on exactly the range of an array
// formula does not split it.
bool within(const SSRange& inner, const SSRange& outer) {
  return inner.firstRow >= outer.firstRow && inner.lastRow <= outer.lastRow &&
         inner.firstColumn >= outer.firstColumn && inner.lastColumn <= outer.lastColumn &&
         inner.firstSheet >= outer.firstSheet && inner.lastSheet <= outer.lastSheet;
}

bool holds(const SSRange& r, const SSCoord& a) {
  return a.row >= r.firstRow && a.row <= r.lastRow && a.column >= r.firstColumn &&
         a.column <= r.lastColumn && a.sheet >= r.firstSheet && a.sheet <= r.lastSheet;
}

// Counts slots, including slot 0 and freed entries that still wait for the shrink, so usable
// indices run from 1 to this size less one. No table reads as size 0.
int32_t tableSize(SSContext* ctx) {
  const auto t = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kArrayFormulas]);
  return t != 0 ? zSizeArray(ctx, t) : 0;
}

// Calls fn(index, range) for every live entry until it answers false.
template <typename Fn>
void eachEntry(SSContext* ctx, Fn fn) {
  // Starts at 1 because an arrayForm of 0 in a cell means that it belongs to no array formula.
  for (int i = 1; i < tableSize(ctx); ++i) {
    SSRange r{};
    if (ssReadArrayEntry(ctx, i, &r) && !fn(i, r)) return;
  }
}

std::string catalogue(int32_t id) {
  char buf[WQ_MSG_TEXT_MAX + 1] = {};
  Get_String(id, buf);
  return buf;
}

std::string coordText(SSContext* ctx, const SSCoord& a) { return getstrcord(ctx, a); }
SSCoord anchorOf(const SSRange& r) { return SSCoord{r.firstRow, r.firstColumn, r.firstSheet}; }

// The running consistency test.
struct Check {
  // Selects the rules in testCell: 0 and 1 look at every cell linked to an entry, 2 at linked
  // cells that are obsolete, 3 at constants with the pending flag.
  int test;
  std::string text;
};

bool isFormulaCell(SSContext* ctx, uint32_t id) {
  // The id is tested first, so an address without a cell simply answers false and CellPtr is not
  // called with 0.
  return id != 0 && CellIsFormula(ctx, CellPtr(ctx, id)->kind);
}

uint32_t cellAt(SSContext* ctx, const SSCoord& a) { return GetCell(ctx, a.column, a.row, a.sheet); }

// What rangeCellsLinked asks of the pending flags besides the links.
enum class Pending { kAny, kAnchorClearOthersSet, kOthersSet };

// Every cell of the entry's range on the given sheets exists and carries the
// index, with the pending flags the rule asks for.
bool rangeCellsLinked(SSContext* ctx, Check& k, const SSRange& r, int index, int firstSheet,
                      int lastSheet, Pending rule, const SSCoord& tested) {
  for (int s = firstSheet; s <= lastSheet; ++s)
    for (int32_t row = r.firstRow; row <= r.lastRow; ++row)
      for (int c = r.firstColumn; c <= r.lastColumn; ++c) {
        const SSCoord at{row, static_cast<int16_t>(c), static_cast<int16_t>(s)};
        const uint32_t id = cellAt(ctx, at);
        if (id == 0) return false;
        const SSCell* cell = CellPtr(ctx, id);
        // A cell inside the range that carries another index, or none, breaks the link. The text
        // names the cell under test first, then the cell that disagrees.
        if (cell->arrayForm != index) {
          k.text =
              catalogue(kMsgOtherIndex) + " " + coordText(ctx, tested) + " " + coordText(ctx, at);
          return false;
        }
        if (rule == Pending::kAny) continue;
        // The anchor is the first cell of the first sheet only; the same row and column on a later
        // sheet is an ordinary output cell and needs its pending flag.
        const bool anchor = row == r.firstRow && c == r.firstColumn && s == r.firstSheet;
        const bool pending = (cell->flags & cellflag::kArrayPending) != 0;
        // Only kAnchorClearOthersSet objects to a pending anchor; under kOthersSet the anchor's
        // flag is ignored.
        if (anchor && pending && rule == Pending::kAnchorClearOthersSet) {
          k.text = std::string(XLT("needs recalc set for formula cell")) + " " + coordText(ctx, at);
          return false;
        }
        if (!anchor && !pending) {
          k.text = catalogue(kMsgNotPending) + " " + coordText(ctx, at);
          return false;
        }
      }
  return true;
}

// Callback of RngAction for each cell visited. It answers 1 when the cell passes or is no concern
// of the running test, and 0 when it fails.
int testCell(SSContext* ctx, uint32_t id, SSCoord* addr, void* data) {
  Check& k = *static_cast<Check*>(data);
  const SSCell* cell = CellPtr(ctx, id);
  const int index = cell->arrayForm;
  const bool obsolete = (cell->flags & cellflag::kObsolete) != 0;
  const bool pending = (cell->flags & cellflag::kArrayPending) != 0;
  if (k.test == 2 && !obsolete) return 1;
  if (k.test == 3 && !(cell->kind == Kind(SSCellKind::kConstant) && pending)) return 1;
  // Test 3 is left out here on purpose: a pending constant with index 0 goes on to the index check
  // below and fails there, since a pending flag needs an entry behind it.
  if (k.test <= 2 && index == 0) return 1;
  const SSCoord at = *addr;
  // Must come before the entry is read: everything below relies on r, and an index outside the
  // table would leave it zeroed, which looks like a range at the first cell.
  if (index == 0 || index >= tableSize(ctx)) {
    k.text = catalogue(kMsgBadIndex) + " " + coordText(ctx, at);
    return 0;
  }
  SSRange r{};
  ssReadArrayEntry(ctx, index, &r);
  const SSCoord anchor = anchorOf(r);
  const uint32_t anchorId = cellAt(ctx, anchor);
  const std::string rangeText = getrngstr(ctx, r);
  auto outside = [&](const char* form) {
    char buf[1100];
    std::snprintf(buf, sizeof buf, form, coordText(ctx, at).c_str(), catalogue(kMsgOutside).c_str(),
                  rangeText.c_str());
    k.text = buf;
    return 0;
  };
  auto notFormula = [&](bool rangeFirst) {
    k.text = rangeFirst ? rangeText + " " + catalogue(kMsgAnchorNotFormula)
                        : catalogue(kMsgAnchorNotFormula) + " " + rangeText;
    return 0;
  };
  auto otherIndex = [&]() {
    k.text = catalogue(kMsgOtherIndex) + " " + coordText(ctx, at) + " " + coordText(ctx, anchor);
    return 0;
  };
  // Tests 0 and 1 share three checks but in a different order, so the same damage can be reported
  // with a different text.
  switch (k.test) {
    case 0:
      if (!holds(r, at)) return outside("%s: %s %s");
      if (!isFormulaCell(ctx, anchorId)) return notFormula(false);
      if (CellPtr(ctx, anchorId)->arrayForm != index) return otherIndex();
      // Looks only at the sheet of the tested cell, not at the entry's other sheets.
      return rangeCellsLinked(ctx, k, r, index, at.sheet, at.sheet, Pending::kAny, at) ? 1 : 0;
    case 1:
      if (!isFormulaCell(ctx, anchorId)) return notFormula(true);
      if (CellPtr(ctx, anchorId)->arrayForm != index) return otherIndex();
      if (!holds(r, at)) return outside("%s: %s %s");
      return 1;
    case 2:
      // Among the linked cells only the anchor may be obsolete; output cells show that they wait
      // by the pending flag instead.
      if (at.row != anchor.row || at.column != anchor.column || at.sheet != anchor.sheet) {
        k.text = catalogue(kMsgOutside) + " " + coordText(ctx, at);
        return 0;
      }
      return rangeCellsLinked(ctx, k, r, index, r.firstSheet, r.firstSheet,
                              Pending::kAnchorClearOthersSet, at)
                 ? 1
                 : 0;
    // Test 3: a pending constant is right only while its anchor is obsolete, and then the other
    // cells on all sheets of the range must be pending too.
    default:
      if (!holds(r, at)) return outside("%s %s %s");
      if (!isFormulaCell(ctx, anchorId)) return notFormula(false);
      if (CellPtr(ctx, anchorId)->arrayForm != index) return otherIndex();
      if (!(CellPtr(ctx, anchorId)->flags & cellflag::kObsolete)) {
        k.text = catalogue(kMsgAnchorNotObsolete) + " " + coordText(ctx, anchor);
        return 0;
      }
      return rangeCellsLinked(ctx, k, r, index, r.firstSheet, r.lastSheet, Pending::kOthersSet, at)
                 ? 1
                 : 0;
  }
}

}  // namespace

int ssCheckArrayFormulas(SSContext* ctx, const SSRange* range, const SSRange* second,
                         std::string* text) {
  // A second range replaces the first altogether; the two are not both tested.
  const SSRange& tested = second ? *second : *range;
  int ok = 1;
  eachEntry(ctx, [&](int, const SSRange& r) {
    // An entry blocks only when it is cut. With an entry on rows 1-3, testing rows 2-5 in the same
    // columns and sheets fails, while rows 0-5 pass because the entry lies wholly inside.
    if (!overlaps(r, tested) || within(r, tested)) return true;
    if (text) *text = coordText(ctx, anchorOf(r));
    ok = 0;
    return false;
  });
  return ok;
}

// Applies the same splitting rule as ssCheckArrayFormulas but returns the entry's index. 0 can
// stand for none because the walk starts at 1.
int RangeContainsArrayOutput(SSContext* ctx, const SSRange* range, std::string* text) {
  int found = 0;
  eachEntry(ctx, [&](int i, const SSRange& r) {
    if (!overlaps(r, *range) || within(r, *range)) return true;
    if (text) *text = getrngstr(ctx, r);
    found = i;
    return false;
  });
  return found;
}

// Gives the index of an entry that lies within the range and starts at its first cell, -1 when an
// entry is cut by the range, and 0 otherwise. The first entry in table order that settles the
// matter wins.
int rangeIsArrayFormula(SSContext* ctx, const SSRange* range) {
  int answer = 0;
  eachEntry(ctx, [&](int i, const SSRange& r) {
    if (within(r, *range)) {
      // An entry inside the range that starts elsewhere decides nothing; a later one may still
      // match or be cut.
      if (r.firstRow != range->firstRow || r.firstColumn != range->firstColumn ||
          r.firstSheet != range->firstSheet)
        return true;
      answer = i;
      return false;
    }
    if (!overlaps(r, *range)) return true;
    answer = -1;
    return false;
  });
  return answer;
}

// Any shared cell counts here, even when the entry lies wholly inside the range.
int RngXArrayFormulaRngs(SSContext* ctx, const SSRange* range) {
  int found = 0;
  eachEntry(ctx, [&](int, const SSRange& r) {
    found = overlaps(r, *range) ? 1 : 0;
    return found == 0;
  });
  return found;
}

int CellIsEditable(SSContext*, uint32_t) { return 1; }

int loadCellIsEditable(SSContext* ctx, const SSCoord* addr) {
  const int index = getArrayDex(ctx, addr);
  if (index == 0) return 1;
  SSRange r{};
  // A linked cell whose entry is freed, or a context without a current window, refuses the input.
  if (!ssReadArrayEntry(ctx, index, &r) || !ctx->curWin) return 0;
  const SSCoord& cur = ctx->curWin->currentCell;
  // Input may replace an array formula only as a whole: its range must be marked and the current
  // cell must be its anchor.
  return IsMarked(ctx, &r) && cur.row == r.firstRow && cur.column == r.firstColumn &&
                 cur.sheet == r.firstSheet
             ? 1
             : 0;
}

// *out is written only when an entry holds the address; on 0 the caller's value stays as it was.
int ssArrayRangeHolding(SSContext* ctx, const SSCoord* addr, SSRange* out) {
  bool any = false;
  eachEntry(ctx, [&](int, const SSRange& r) {
    if (!holds(r, *addr)) return true;
    *out = r;
    any = true;
    return false;
  });
  return any ? 1 : 0;
}

int TestArrayFormulas(SSContext* ctx, int test, std::string* text) {
  // Numbers above 3 name no test and pass without walking the cells.
  if (test > 3) return 1;
  const SSDocGlobals* g = ctx->docGlobals;
  const SSRange used{0, g->lastRow, 0, 0, g->lastColumn, g->highestSheet};
  Check k{test, {}};
  const int ok = RngAction(ctx, &used, &testCell, &k);
  if (!ok && text) *text = k.text;
  return ok ? 1 : 0;
}

int VfyArrayFormulas(SSContext* ctx, std::string* text) {
  // Stops at the first test that fails, so the text belongs to the lowest failing number.
  for (int test = 0; test <= 3; ++test)
    if (!TestArrayFormulas(ctx, test, text)) return 0;
  return 1;
}

}  // namespace gridwork
