// The six structural operations. Rows and columns share one body each for
// insertion and deletion, steered by the dimension; sheets differ enough
// (sheet records, windows, the dependency grid's blocks) to have their own.
#include "restructure/insert_delete.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/formats/format_ranges.h"
#include "formula/arrays/array_formulas.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/volatile_lists.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/range_overlap.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/used_bounds.h"
#include "model/view_record.h"
#include "restructure/cell_moves.h"
#include "restructure/db_moves.h"
#include "restructure/object_moves.h"
#include "restructure/range_clear.h"
#include "restructure/store_shifts.h"
#include "restructure/view_moves.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

constexpr int32_t kMsgPlain = 1;
constexpr int kStructureMarker = 21;
// These are slots in the document's handle table; markLists reads them.
constexpr int kRowList = 276, kColumnList = 277, kSheetList = 278, kReferenceList = 279;

enum class Dim { kRows, kCols };

void refuse(SSContext* ctx, int32_t number, const char* literal) {
  SSBellMsg(ctx, number, nullptr, literal != nullptr ? XLT(literal) : nullptr);
}

// 1 when no array formula is split; else the refusal with the anchor's text.
bool arraysWhole(SSContext* ctx, const SSRange* source, const SSRange* deleted,
                 const char* literal) {
  std::string anchor;
  // A non-zero result means no array formula is split. Otherwise anchor holds the text that ends
  // the message, which snprintf cuts to the buffer size.
  if (ssCheckArrayFormulas(ctx, source, deleted, &anchor) != 0) return true;
  char text[kMsgTextSize];
  std::snprintf(text, sizeof text, "\n %s %s", XLT(literal), anchor.c_str());
  SSBellMsg(ctx, kMsgNotAllowed, nullptr, text);
  return false;
}

void clearModes(SSContext* ctx) {
  // Every exit after a mode flag is set has to pass through here. refInvalidated is left alone on
  // purpose of the insertions, which read it after this call to decide on kMsgRefsLost.
  SSMoveState& m = ctx->moves;
  m.insertMode = m.insertRows = m.insertCols = 0;
  m.deleteMode = m.deleteRows = m.deleteCols = m.deleteSheets = 0;
  m.sheetsRestructuring = 0;
}

void startMove(SSContext* ctx) {
  // A count left by an earlier operation would make this one call ssRestoreParked without need, so
  // this runs before MvPrep.
  ctx->moves.parkedFormulas = 0;
  ssClearTouched(ctx);
}

void marker(SSContext* ctx) {
  // The operations call this only after undoSuspended is back to 0. The payload is a single zero.
  const int32_t zero = 0;
  NoteObject(ctx, kStructureMarker, 0, &zero, sizeof zero);
}

void markLists(SSContext* ctx, int list) {
  for (const int slot : {list, kReferenceList}) {
    // A handle of 0 means the document has no such list. The reference list is tagged along with
    // the list of the dimension.
    const auto id = static_cast<uint32_t>(ctx->docGlobals->handles[slot]);
    if (id != 0) TagArrayObs(ctx, id);
  }
}

void finished(SSContext* ctx) {
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
  // The bounds can be declared fresh because each caller has already adjusted or recomputed the
  // used area. Calling this earlier would hide stale bounds.
  SetFlag(ctx, ctxflag::kBoundsStale, false);
  SetFlag(ctx, ctxflag::kRedrawAll);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  SetFlag(ctx, ctxflag::kRowsColsInserted);
}

// Keeps PutCell from computing while cells move; restores the flag after.
class Moving {
 public:
  // The earlier value is remembered, so an operation run inside a larger bulk transfer leaves the
  // flag on. As a destructor does the restoring, the early returns after a failed MvPrep are
  // covered too.
  explicit Moving(SSContext* ctx) : ctx_(ctx), bulk_(TestFlag(ctx, ctxflag::kBulkTransfer)) {
    SetFlag(ctx, ctxflag::kBulkTransfer);
  }
  ~Moving() { SetFlag(ctx_, ctxflag::kBulkTransfer, bulk_); }
  Moving(const Moving&) = delete;
  Moving& operator=(const Moving&) = delete;

 private:
  SSContext* ctx_;
  bool bulk_;
};

// Views, array formulas, database and chart ranges follow a row or column
// move; while an undo replays the journal restores the last two.
void followMove(SSContext* ctx, const SSRange* source, const SSRange* target,
                const SSRange* deleted, int32_t n) {
  MvFixViews(ctx, source, n);
  // The array formulas follow the ranges held in the move state, not the source and target passed
  // in.
  FixArrayFormulaRanges(ctx, ctx->moves.moveSource, ctx->moves.moveTarget);
  if (ctx->undo.undoReplaying) return;
  MvDbRanges(ctx, source, target, deleted);
  MvFixChartRanges(ctx, source, target, deleted);
}

const SSView* currentView(SSContext* ctx) { return ssWindowViewPtr(ctx); }

bool titleIn(const uint16_t* titles, int count, int32_t first, int32_t last) {
  // Both bounds are inclusive, and a count of 0 gives false.
  for (int i = 0; i < count; ++i)
    if (titles[i] >= first && titles[i] <= last) return true;
  return false;
}

int insertRowsCols(SSContext* ctx, const SSRange* range, int32_t n, Dim dim) {
  SSDocGlobals* g = ctx->docGlobals;
  n = std::abs(n);
  const bool rows = dim == Dim::kRows;
  const int32_t at = rows ? range->firstRow : range->firstColumn;
  // Too large a count is cut to the room left rather than refused: 10 rows asked for at kMaxRows -
  // 3 become 3. InsertSheets refuses instead.
  n = std::min(n, (rows ? kMaxRows : kMaxColumns) - at);
  SSCoord used{};
  ssGetDataPlateBounds(ctx, range->firstSheet, range->lastSheet, &used);
  SSRange source{0, kMaxRows - 1, 0, range->firstSheet, kMaxColumns - 1, range->lastSheet};
  SSRange target = source;
  if (rows) {
    source.firstRow = at;
    // The source ends at the last row that still fits after the shift, or at the last used row if
    // that lies further down. With n = 5 and little data it ends at kMaxRows - 6.
    source.lastRow = std::max(kMaxRows - 1 - n, used.row);
    target.firstRow = at + n;
  } else {
    source.firstColumn = static_cast<int16_t>(at);
    source.lastColumn = static_cast<int16_t>(std::max<int>(kMaxColumns - 1 - n, used.column));
    target.firstColumn = static_cast<int16_t>(at + n);
  }
  // This check comes before any mode flag is set, so its refusal has nothing to clear.
  if (!arraysWhole(ctx, &source, nullptr,
                   rows
                       ? "rows above insertion point contain output from formula in cell"
                       : "cols to the left of insertion point contain output from formula in cell"))
    return 0;
  SSMoveState& m = ctx->moves;
  // Cleared here so that the message at the end speaks of this insertion only.
  m.refInvalidated = 0;
  m.insertMode = 1;
  (rows ? m.insertRows : m.insertCols) = 1;
  startMove(ctx);
  Moving moving(ctx);
  // MvPrep is the last step that can refuse; after it the cells are changed and the operation runs
  // to its end.
  if (MvPrep(ctx, &source, &target, nullptr) == 0) {
    clearModes(ctx);
    return 0;
  }
  // This is the strip between the end of the source and the edge of the grid, which is emptied
  // before the shift. If the source already reaches the edge, the strip starts at kMaxRows or
  // kMaxColumns and the deletion is skipped.
  SSRange beyond = source;
  if (rows) {
    beyond.firstRow = source.lastRow + 1;
    beyond.lastRow = kMaxRows - 1;
  } else {
    beyond.firstColumn = static_cast<int16_t>(source.lastColumn + 1);
    beyond.lastColumn = kMaxColumns - 1;
  }
  // The overlap with the copy source is tested once, before anything shifts. FixClip's last
  // argument is 0 for rows, 1 for columns and 2 for sheets; columns are fixed before the strip is
  // emptied, rows after.
  const bool touchesClip = RngXRng(ctx, range, &g->clipRange) != 0;
  if (!rows && touchesClip) FixClip(ctx, at, n, 1);
  if (rows ? beyond.firstRow < kMaxRows : beyond.firstColumn < kMaxColumns)
    RangeDelete(ctx, &beyond, 999, 0);
  if (rows && touchesClip) FixClip(ctx, at, n, 0);
  if (rows)
    OpenRows(ctx, &source, n);
  else
    OpenCols(ctx, &source, n);
  followMove(ctx, &source, &target, nullptr, n);
  fixRowColFormatsForInsert(ctx, range, n, rows ? 1 : 0);
  // The dimension argument is reversed between these two calls: the formats take 1 for rows, the
  // graphic objects take 1 for columns.
  if (!ctx->undo.undoReplaying) FixInsertGraphicObjects(ctx, range, rows ? 0 : 1, n, nullptr, 0);
  ctx->undo.undoSuspended = 1;
  if (rows) {
    if (m.parkedFormulas) ssRestoreParked(ctx);
    // Inserting 3 rows at row 5 moves a last used row of 20 to 23. Inserting at row 21 lies below
    // the data and leaves it at 20.
    if (at <= g->lastRow) g->lastRow = std::min(g->lastRow + n, kMaxRows - 1);
  } else {
    if (at <= g->lastColumn)
      g->lastColumn = static_cast<int16_t>(std::min(g->lastColumn + n, kMaxColumns - 1));
    if (m.parkedFormulas) ssRestoreParked(ctx);
  }
  Mv2Names(ctx, &source, &target);
  finished(ctx);
  clearModes(ctx);
  ctx->undo.undoSuspended = 0;
  marker(ctx);
  // Runs once the mode flags are clear and undo is no longer suspended, unlike Mv2Names above.
  Mv2RNames(ctx, &source, &target, 0);
  if (m.refInvalidated) bellmsg(ctx, kMsgRefsLost);
  markLists(ctx, rows ? kRowList : kColumnList);
  return 1;
}

int deleteRowsCols(SSContext* ctx, SSRange* range, Dim dim) {
  const bool rows = dim == Dim::kRows;
  const int32_t first = rows ? range->firstRow : range->firstColumn;
  const int32_t last = rows ? range->lastRow : range->lastColumn;
  const int32_t n = last - first + 1;
  // Title rows or columns of the current view cannot be deleted. Without a view this check is
  // skipped.
  if (const SSView* v = currentView(ctx);
      v != nullptr && (rows ? titleIn(v->titleRows, v->titleRowCount, first, last)
                            : titleIn(v->titleCols, v->titleColCount, first, last))) {
    refuse(ctx, rows ? kMsgTitleRow : kMsgTitleColumn, nullptr);
    return 0;
  }
  if (n >= (rows ? kMaxRows : kMaxColumns)) {
    refuse(ctx, kMsgNotAllowed, rows ? "Cannot delete all rows" : "Cannot delete all cols");
    return 0;
  }
  // The caller's range is widened here, before the array check and MvPrep, so it stays widened
  // even when one of those refuses.
  if (rows) {
    range->firstColumn = 0;
    range->lastColumn = kMaxColumns - 1;
  } else {
    range->firstRow = 0;
    range->lastRow = kMaxRows - 1;
  }
  // Deleting rows 3 to 5 gives n = 3, a source from row 6 to the grid's end and a target that
  // starts at row 3. If the last row is deleted, the source starts past the grid and is empty.
  SSRange source = *range;
  SSRange target = *range;
  if (rows) {
    source.firstRow = last + 1;
    source.lastRow = kMaxRows - 1;
    target.firstRow = first;
  } else {
    source.firstColumn = static_cast<int16_t>(last + 1);
    source.lastColumn = kMaxColumns - 1;
    target.firstColumn = static_cast<int16_t>(first);
  }
  if (!arraysWhole(ctx, &source, range,
                   rows ? "rows to delete contain output from formula in cell"
                        : "columns to delete contain output from formula in cell"))
    return 0;
  SSMoveState& m = ctx->moves;
  m.deleteMode = 1;
  (rows ? m.deleteRows : m.deleteCols) = 1;
  startMove(ctx);
  Moving moving(ctx);
  const SSRange deleted = *range;
  if (MvPrep(ctx, &source, &target, &deleted) == 0) {
    clearModes(ctx);
    return 0;
  }
  if (RngXRng(ctx, &deleted, &ctx->docGlobals->clipRange)) FixClip(ctx, first, n, rows ? 0 : 1);
  // The block is emptied first, and only then do the cells beyond it close the gap.
  RangeDelete(ctx, &deleted, 999, 1);
  if (rows)
    ClosRows(ctx, &target, n);
  else
    ClosCols(ctx, &target, n);
  followMove(ctx, &source, &target, &deleted, n);
  fixRowColFormatsForDelete(ctx, &deleted, rows ? 1 : 0);
  if (!ctx->undo.undoReplaying) FixDeleteGraphicObjects(ctx, &deleted, rows ? 0 : 1);
  ctx->undo.undoSuspended = 1;
  // The used area is recomputed from the store, not by arithmetic as for an insertion. For rows
  // the parked formulas go back before that, for columns after.
  if (rows) {
    if (m.parkedFormulas) ssRestoreParked(ctx);
    ComputeBounds(ctx);
  } else {
    ComputeBounds(ctx);
    if (m.parkedFormulas) ssRestoreParked(ctx);
  }
  Mv2Names(ctx, &source, &target);
  ctx->undo.undoSuspended = 0;
  marker(ctx);
  Mv2RNames(ctx, &source, &target, 0);
  ssAddRemoveDataGroups(ctx);
  finished(ctx);
  clearModes(ctx);
  markLists(ctx, rows ? kRowList : kColumnList);
  return 1;
}

}  // namespace

int InsertRows(SSContext* ctx, const SSRange* range, int32_t n) {
  return insertRowsCols(ctx, range, n, Dim::kRows);
}
int InsertCols(SSContext* ctx, const SSRange* range, int32_t n) {
  return insertRowsCols(ctx, range, n, Dim::kCols);
}
int DeleteRows(SSContext* ctx, SSRange* range) { return deleteRowsCols(ctx, range, Dim::kRows); }
int DeleteCols(SSContext* ctx, SSRange* range) { return deleteRowsCols(ctx, range, Dim::kCols); }

int InsertSheets(SSContext* ctx, const SSRange* range, int32_t n) {
  SSDocGlobals* g = ctx->docGlobals;
  SSMoveState& m = ctx->moves;
  n = std::abs(n);
  const int s = range->firstSheet;
  // The mode is set before the checks here, so each refusal below has to clear it.
  m.insertMode = 1;
  startMove(ctx);
  // The new sheets must fit in full: with kMaxSheets - 2 sheets present, 2 more are accepted and 3
  // are refused.
  if (n > kMaxSheets - g->sheetCount) {
    clearModes(ctx);
    bellmsg(ctx, kMsgOffGrid);
    return 0;
  }
  SSRange source{0,
                 kMaxRows - 1,
                 0,
                 static_cast<int16_t>(s),
                 kMaxColumns - 1,
                 static_cast<int16_t>(std::max<int>(kMaxSheets - 1 - n, g->highestSheet))};
  SSRange target = source;
  target.firstSheet = static_cast<int16_t>(s + n);
  if (!arraysWhole(ctx, &source, nullptr,
                   "sheets after insertion point contain output from formula in cell")) {
    clearModes(ctx);
    return 0;
  }
  m.refInvalidated = 0;
  m.sheetsRestructuring = 1;
  Moving moving(ctx);
  if (MvPrep(ctx, &source, &target, nullptr) == 0) {
    clearModes(ctx);
    return 0;
  }
  // Only sheets that exist are emptied; past sheetCount there is nothing to delete.
  if (source.lastSheet + 1 < g->sheetCount) {
    SSRange beyond{0,
                   kMaxRows - 1,
                   0,
                   static_cast<int16_t>(source.lastSheet + 1),
                   kMaxColumns - 1,
                   static_cast<int16_t>(g->sheetCount - 1)};
    RangeDelete(ctx, &beyond, 999, 0);
  }
  FixPlates(ctx, s, n, 1);
  // s + n is the index the former sheet s has after the insertion. DeleteSheets passes s1 itself,
  // where the following sheets close up.
  ssFixAllObjects(ctx, s + n, n, 1);
  if (RngXRng(ctx, range, &g->clipRange)) FixClip(ctx, s, n, 2);
  FixArrayFormulaRanges(ctx, m.moveSource, m.moveTarget);
  if (!ctx->undo.undoReplaying) MvFixChartRanges(ctx, &source, &target, nullptr);
  ctx->undo.undoSuspended = 1;
  if (m.parkedFormulas) ssRestoreParked(ctx);
  // With highest sheet 4, inserting 3 sheets at 2 gives 7; inserting at 5 leaves it at 4.
  if (s <= g->highestSheet)
    g->highestSheet = static_cast<int16_t>(std::min(g->highestSheet + n, kMaxSheets - 1));
  Mv2Names(ctx, &source, &target);
  finished(ctx);
  clearModes(ctx);
  ctx->undo.undoSuspended = 0;
  // The views need the new sheets themselves: 3 inserted at 2 are sheets 2 to 4. A copy is used
  // because the caller's range is const.
  SSRange inserted = *range;
  inserted.lastSheet = static_cast<int16_t>(s + n - 1);
  FixWinViews(ctx, &inserted, 1);
  marker(ctx);
  Mv2RNames(ctx, &source, &target, 0);
  if (m.refInvalidated) bellmsg(ctx, kMsgRefsLost);
  markLists(ctx, kSheetList);
  // Comes last, when the sheets, names and references have their final positions.
  SSReBuildRngBlocks(ctx);
  return 1;
}

int DeleteSheets(SSContext* ctx, SSRange* range) {
  SSDocGlobals* g = ctx->docGlobals;
  const int s1 = range->firstSheet, s2 = range->lastSheet;
  const int n = s2 - s1 + 1;
  if (n >= kMaxSheets) {
    refuse(ctx, kMsgNotAllowed, "Cannot delete all sheets");
    return 0;
  }
  // Both ends must name existing sheets; a range that reaches further is refused, not cut.
  if (s1 >= g->sheetCount || s2 >= g->sheetCount) {
    refuse(ctx, kMsgPlain, "Delete range extends beyond last sheet");
    return 0;
  }
  // At least one sheet has to remain: of 3 sheets, 2 may be deleted but not 3.
  if (n >= g->sheetCount || g->sheetCount == 1) {
    refuse(ctx, kMsgPlain, "Cannot delete all sheets");
    return 0;
  }
  *range = SSRange{
      0, kMaxRows - 1, 0, static_cast<int16_t>(s1), kMaxColumns - 1, static_cast<int16_t>(s2)};
  // Deleting sheets 1 to 2 makes the source sheets 3 to kMaxSheets - 1, while the target stays 1
  // to 2, the same as the deleted block.
  SSRange source = *range;
  source.firstSheet = static_cast<int16_t>(s2 + 1);
  source.lastSheet = kMaxSheets - 1;
  SSRange target = *range;
  if (!arraysWhole(ctx, &source, range, "sheets to delete contain output from formula in cell"))
    return 0;
  SSMoveState& m = ctx->moves;
  m.deleteMode = m.deleteSheets = 1;
  m.sheetsRestructuring = 1;
  startMove(ctx);
  Moving moving(ctx);
  const SSRange deleted = *range;
  if (MvPrep(ctx, &source, &target, &deleted) == 0) {
    clearModes(ctx);
    return 0;
  }
  // The cells are deleted while the sheets still have their old numbers; FixPlates then takes s1
  // and n.
  RangeDelete(ctx, &deleted, 999, 0);
  FixPlates(ctx, s1, n, 0);
  ssFixAllObjects(ctx, s1, n, 0);
  if (RngXRng(ctx, &deleted, &g->clipRange)) FixClip(ctx, s1, n, 2);
  FixArrayFormulaRanges(ctx, m.moveSource, m.moveTarget);
  if (!ctx->undo.undoReplaying) MvFixChartRanges(ctx, &source, &target, &deleted);
  ctx->undo.undoSuspended = 1;
  if (m.parkedFormulas) ssRestoreParked(ctx);
  ComputeBounds(ctx);
  Mv2Names(ctx, &source, &target);
  finished(ctx);
  clearModes(ctx);
  ctx->undo.undoSuspended = 0;
  FixWinViews(ctx, &deleted, 0);
  marker(ctx);
  Mv2RNames(ctx, &source, &target, 0);
  markLists(ctx, kSheetList);
  SSReBuildRngBlocks(ctx);
  return 1;
}

int Insert_One_RowCol(SSContext*, int32_t) { return 0; }

}  // namespace gridwork
