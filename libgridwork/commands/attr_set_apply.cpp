// Laying a change set over a range list: whole rows and columns through
// their formats and the used area, borders through the parts that put the
// outline on the outer edges, every cell change noted for undo.
#include <algorithm>
#include <cstring>

#include "commands/attr_change_set.h"
#include "display/borders/border_parts.h"
#include "display/formats/format_ranges.h"
#include "display/formats/range_attrs.h"
#include "display/row_col_sizes.h"
#include "formula/command_prompt.h"
#include "formula/range_lists.h"
#include "interaction/dialog_pokes.h"
#include "model/current_window.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_flags.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Each range of the list takes one of two routes, plain or with borders, and both treat whole rows
// and columns in two steps: first the row or column formats over the full extent, then the cells
// of the used area. With borders, the range is first split into parts, each with its own attribute
// set. ssMoxDoSetCellAttrInfo wraps the loop in one undo step and leaves row heights, dialogs,
// deferred errors and window flags until all ranges are done.
constexpr int kUndoAttributes = static_cast<int>(SSUndoKind::kAttributes);

// The four sides of a border record as lines.
SSBorderLine Side(const SSBorderRec& borders, int side) {
  SSBorderLine line;
  // Sides lie four bytes apart in the record, so side 2 is read from byte 8.
  std::memcpy(&line, borders.sides + 4 * side, sizeof line);
  return line;
}

// Lays each part over its cells; parts of a whole-row or whole-column range
// only over the used area, whose empty positions the formats already took.
void ApplyParts(SSContext* ctx, SSBorderParts* parts, bool wholeRowsOrColumns) {
  if (parts == nullptr) return;
  for (int i = 0; i < parts->count; ++i) {
    SSRange piece = parts->ranges[i];
    // The cut is made on a copy, and a piece with nothing in the used area is skipped.
    if (wholeRowsOrColumns && ssTruncRangeToBounds(ctx, &piece) == 0) continue;
    ssSetRangeAllAttrs(ctx, &piece, &parts->sets[i], wholeRowsOrColumns ? 1 : 0);
  }
  // The parts are owned here once passed in; the caller must not use them afterwards.
  ssFreeBorderParts(ctx, parts);
}

void ApplyWithBorders(SSContext* ctx, const SSRange& range, const SSAttrSet* set,
                      const SSBorderRec& borders, const SSBorderLine& outline) {
  const SSBorderLine top = Side(borders, 0), bottom = Side(borders, 1);
  const SSBorderLine left = Side(borders, 2), right = Side(borders, 3);
  SSShade shade;
  std::memcpy(&shade, borders.shades, sizeof shade);
  const bool whole = RngIsRowCol(ctx, &range) != 0;
  if (whole) {
    SSBorderParts* formats =
        ssRangesForRowColBorders(ctx, &range, set, &outline, &top, &bottom, &left, &right, &shade);
    for (int i = 0; formats != nullptr && i < formats->count; ++i)
      ssSetRowColAttr(ctx, &formats->ranges[i], &formats->sets[i]);
    ssFreeBorderParts(ctx, formats);
  }
  ApplyParts(ctx,
             ssMoxBreakUpRangesForBorders(ctx, &range, set, &outline, &top, &bottom, &left, &right,
                                          &shade),
             whole);
}

void ApplyPlain(SSContext* ctx, const SSRange& range, const SSAttrSet* set) {
  // Truncation shrinks this copy only; the caller still needs the full range for its row span.
  SSRange r = range;
  if (RngIsRowCol(ctx, &r) == 0) {
    ssSetRangeAllAttrs(ctx, &r, set, 0);
    return;
  }
  // The formats must come before the truncation, or they would cover just the used part of the
  // rows or columns.
  ssSetRowColAttr(ctx, &r, set);
  if (ssTruncRangeToBounds(ctx, &r) != 0) ssSetRangeAllAttrs(ctx, &r, set, 1);
}

// Whether applying the set may change the rows' standard heights.
bool ChangesHeights(const SSAttrSet* set) {
  // A font part alone is not enough: a point size of 255 means the size is kept, as when only bold
  // is given.
  const bool size = (set->bits & setbit::kFont) != 0 && FontSize(set->font) != 255;
  // Wrap 3 means unchanged, so switching wrap off (0) counts as a height change just as switching
  // it on does.
  const bool wrap = (set->bits & setbit::kAlign) != 0 &&
                    ((set->bits & attrbit::kWrapMask) >> attrbit::kWrapShift) != 3;
  return size || wrap;
}

}  // namespace

void ssMoxDoSetCellAttrInfo(SSContext* ctx, const char* text, const SSAttrSet* set,
                            const SSBorderRec* borders, const SSBorderLine* outline) {
  SetModifiedState(ctx, 1);
  UndoStart(ctx, kUndoAttributes);
  ctx->display.pendingError.commandRunning = 1;
  // Clearing the number keeps an error left by an earlier command from being raised at the end of
  // this one.
  ctx->display.pendingError.number = 0;
  SSBorderLine noOutline;
  initLineType(&noOutline);
  // The span starts inside out, so the first range sets both ends: rows 5 to 9 and then 2 to 3
  // give 2 to 9. It means nothing until a range has been read, hence the `any` flag.
  SSRange rows{kMaxRow, 0, 0, kMaxSheet, 0, 0};
  bool any = false;
  SSRange range{};
  for (int position = 0; ReadPrompt(ctx, 0, text, &range, &position) == kPromptItem;) {
    ssVfyRange(ctx, &range);
    if (borders != nullptr)
      ApplyWithBorders(ctx, range, set, *borders, outline != nullptr ? *outline : noOutline);
    else
      ApplyPlain(ctx, range, set);
    any = true;
    rows.firstRow = std::min(rows.firstRow, range.firstRow);
    rows.lastRow = std::max(rows.lastRow, std::min(range.lastRow, kMaxRow));
    rows.firstSheet = std::min(rows.firstSheet, range.firstSheet);
    rows.lastSheet = std::max(rows.lastSheet, range.lastSheet);
  }
  // Heights are adjusted once for the joined span, before UndoEnd, so that they belong to the same
  // undo step.
  if (any && ChangesHeights(set) && SSAutoResizeRows != 0) AutoResizeRows(ctx, &rows);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  UndoEnd(ctx);
  ssPokeDialogs(ctx, kPokeSelection, text);
  // Raising may leave the function, so the undo step has to be closed before this.
  ssThrowMoxError(ctx);
  if (ctx->windows != nullptr && ctx->curWinNum < ctx->winCount) SSSetCurWin(ctx, ctx->curWinNum);
  if (borders != nullptr)
    for (int i = 0; ctx->windows != nullptr && i < ctx->winCount; ++i)
      SetWinFlag(&ctx->windows[i], SSWinFlag::kDamagedBorders);
}

}  // namespace gridwork
