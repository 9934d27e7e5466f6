// The search of find and replace (find_replace.h): the visit of the range in
// the chosen order and the replacement of one cell. The undo step that a
// replacement opens is closed on every path.
#include "interaction/find_replace.h"

#include <cstring>
#include <string>

#include "formula/arrays/array_formulas.h"
#include "formula/compiler/ref_text.h"
#include "formula/typed_input.h"
#include "functions/glob_match.h"
#include "interaction/scroll_steps.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/messages.h"
#include "model/range_arith.h"
#include "model/range_overlap.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// The pending macro error names the cell whose replacement was refused.
void RefuseTooLong(SSContext* ctx, const SSCoord& at) {
  bellmsg(ctx, kMsgReplaceTooLong);
  const std::string address = getstrcord(ctx, at);
  SSPendingMacroError& e = ctx->display.pendingError;
  // The existing argument block is resized to fit the address and its terminating zero. The
  // pointer in e is replaced only on success.
  auto* block = static_cast<char*>(TaskRealloc(OwnerTask(ctx), e.argument, address.size() + 1));
  if (!block) return;
  std::memcpy(block, address.c_str(), address.size() + 1);
  e.argument = block;
}

// What stays the same for one walk, apart from mode, which FindReplace lowers from 1 to 0 once the
// current cell is done. The strings are borrowed and must outlive the walk.
struct Search {
  SSContext* ctx;
  int mode;
  SSRange range;
  const char* find;
  const char* replacement;
  int caseFlag, wholeCell, byRows, shown, pattern;
};

// The cells from p to the range's last on p's sheet, in the walk's order.
int64_t CellsToSheetEnd(const SSRange& r, const SSCoord& p, bool byRows) {
  // The cell p itself is included. In a range of 10 rows by 4 columns with p in the third row and
  // second column, 31 cells remain by rows and 28 by columns.
  const int64_t rows = r.lastRow - r.firstRow + 1, cols = r.lastColumn - r.firstColumn + 1;
  if (byRows) return (r.lastRow - p.row) * cols + (r.lastColumn - p.column) + 1;
  return (r.lastColumn - p.column) * rows + (r.lastRow - p.row) + 1;
}

// Visits every cell of the range once from start; mode 0 stops at the first
// match. The number of matches.
int Visit(Search& s, SSCoord p) {
  SSContext* ctx = s.ctx;
  const int64_t total = RngSize(ctx, &s.range);
  int found = 0;
  // seen counts skipped cells too, which is what ends the walk after one round. A skip may carry
  // it past total, hence the test for less.
  for (int64_t seen = 0; seen < total; ssMoveGetNextCell(ctx, &s.range, &p, s.byRows)) {
    // A sheet that does not exist or has no row table holds nothing to find. p is put on the
    // sheet's last cell so that the loop's step moves on from there.
    if (p.sheet >= ctx->docGlobals->sheetCount || RowTableOf(ctx->docGlobals, p.sheet) == 0) {
      seen += CellsToSheetEnd(s.range, p, s.byRows);
      p.row = s.range.lastRow;
      p.column = s.range.lastColumn;
      continue;
    }
    // Skips the rest of an empty row. It works only in row order; by columns the next cell lies in
    // another row.
    if (s.byRows && ssGetRowTable(ctx, p.sheet, p.row) == 0) {
      seen += s.range.lastColumn - p.column + 1;
      p.column = s.range.lastColumn;
      continue;
    }
    ++seen;
    const uint32_t id = GetCell(ctx, p.column, p.row, p.sheet);
    if (id == 0 || !isCellReallyVisible(ctx, &p, nullptr)) continue;
    if (!replaceCellText(ctx, s.mode, id, s.find, s.replacement, s.wholeCell, s.caseFlag, &p,
                         s.shown, s.pattern))
      continue;
    ++found;
    if (s.mode == 0) return found;
  }
  return found;
}

}  // namespace

// Returns 1 for a match even when the replacement is refused as too long, so the callers count
// that cell as well and go on.
int replaceCellText(SSContext* ctx, int mode, uint32_t id, const char* find,
                    const char* replacement, int wholeCell, int caseFlag, const SSCoord* pos,
                    int shown, int pattern) {
  char text[kFindTextSize];
  getCellStr(ctx, text, id, CellPtr(ctx, id)->kind, shown);
  int start = -1, end = -1;
  if (wholeCell) {
    // The two searches report differently: ssFullSearch gives 0 for a match, ssStrStr a negative
    // start for none.
    if (ssFullSearch(ctx, caseFlag, text, find, pattern) != 0) return 0;
  } else if ((start = ssStrStr(ctx, caseFlag, text, find, pattern, &end)) < 0) {
    return 0;
  }
  SSWindowRec* w = ctx->curWin;
  // Set before LoadCell, which is given no position of its own. In mode 0 this move is the whole
  // result of the find.
  w->currentCell = *pos;
  if (mode == 0) return 1;
  if (wholeCell) {
    std::strncpy(text, replacement, kFindTextMax);
    // strncpy adds no terminator when the replacement fills the buffer. A longer whole-cell
    // replacement is cut to kFindTextMax characters, not refused.
    text[kFindTextMax] = '\0';
  } else if (!replaceText(ctx, text, start, end, find, replacement, caseFlag, pattern)) {
    // The cell keeps its contents: entering its searched text again could
    // turn a shown formula into a constant.
    RefuseTooLong(ctx, *pos);
    return 1;
  }
  SSRange array{};
  const bool inArray = selectRangeForArrayFormula(ctx, id, &array) != 0;
  if (inArray) {
    ctx->arrayFormulas.entryRange = array;
    ctx->macro.docFlags |= docflag::kArrayEntry;
  }
  LoadCell(ctx, text);
  // Cleared on each entry, so that the next cell is not entered as an array.
  ctx->macro.docFlags &= ~docflag::kArrayEntry;
  return 1;
}

int FindReplace(SSContext* ctx, int mode, const SSRange* range, const char* find,
                const char* replacement, int caseFlag, int wholeCell, int byRows, int shown) {
  SSWindowRec* w = ctx->curWin;
  SSDocGlobals* g = ctx->docGlobals;
  if (!w || !g || !find || *find == '\0') return 0;
  // Matches move currentCell, so the starting place is kept to go back to when nothing further is
  // found.
  const SSCoord remembered = w->currentCell;
  Search s{ctx,      mode,      {},     find,  replacement ? replacement : "",
           caseFlag, wholeCell, byRows, shown, hasGlobChars(ctx, find)};
  s.range = range ? *range : SSRange{0, g->lastRow, 0, 0, g->lastColumn, g->highestSheet};
  bool replacedCurrent = false;
  // The current cell is replaced first, as its own undo step; an empty or non-matching one ends
  // the call with 0 and no search. After that the mode drops to 0 and the walk below only finds.
  if (mode == 1) {
    const uint32_t id = GetCell(ctx, remembered.column, remembered.row, remembered.sheet);
    if (id == 0) return 0;
    UndoStart(ctx, SSUndoKind::kReplace);
    const int matched = replaceCellText(ctx, 1, id, s.find, s.replacement, wholeCell, caseFlag,
                                        &remembered, shown, s.pattern);
    UndoEnd(ctx);
    if (!matched) return 0;
    replacedCurrent = true;
    s.mode = 0;
  }
  SSCoord start{s.range.firstRow, s.range.firstColumn, s.range.firstSheet};
  // Starting one past the current cell makes it the last one visited: from the third of five cells
  // the order is 4, 5, 1, 2, 3. If the current cell is outside a given range, the walk starts at
  // the range's first cell.
  if (!range || CoordInRng(ctx, &remembered, &s.range)) {
    start = remembered;
    ssMoveGetNextCell(ctx, &s.range, &start, byRows);
  }
  if (mode == 2) {
    UndoStart(ctx, SSUndoKind::kReplaceAll);
    const int replaced = Visit(s, start);
    UndoEnd(ctx);
    return replaced > 0 ? 1 : 0;
  }
  if (Visit(s, start) > 0) return 1;
  w = ctx->curWin;
  // Nothing further matched, so the current cell goes back. In mode 1 the result is still 1,
  // because the cell there was replaced.
  w->currentCell = remembered;
  return replacedCurrent ? 1 : 0;
}

}  // namespace gridwork
