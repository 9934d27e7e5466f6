// The ranges strokes make (stroke_events.h): the span of a point and an
// anchor, the whole sheet, the corner rule of SSSelectCornerButtonOff, and
// extending, shrinking or replacing the last mark.
#include <algorithm>

#include "display/paint/cell_cursor.h"
#include "display/paint/selection_highlight.h"
#include "interaction/arrow_keys.h"
#include "interaction/stroke_events.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/range_overlap.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/stroke_state.h"

namespace gridwork {

namespace strokes {

// The on-screen row and column tables list the title entries first, so the entry at index
// titleRowsOnScr (titleColsOnScr) is the first one past the titles. Where a table is null or
// titles fill it, that coordinate stays 0. The sheet is the current cell's.
SSCoord FirstScrollableCell(SSContext* ctx) {
  const SSWindowRec* w = ctx->curWin;
  SSCoord f{0, 0, w->currentCell.sheet};
  if (w->scrRowSheetRow && w->titleRowsOnScr < w->numScrRows)
    f.row = w->scrRowSheetRow[w->titleRowsOnScr];
  if (w->scrColSheetCol && w->titleColsOnScr < w->numScrCols)
    f.column = w->scrColSheetCol[w->titleColsOnScr];
  return f;
}

// Triples are column, row, sheet; a corner has column and row -1.
void ApplyCornerRule(SSContext* ctx, int32_t* from, int32_t* to) {
  // With the option off both triples pass unchanged, so a corner keeps its -1 values and later
  // spans the whole sheet.
  if (!SSSelectCornerButtonOff) return;
  const SSCoord f = FirstScrollableCell(ctx);
  const bool fromCorner = from[0] == -1 && from[1] == -1;
  const bool toCorner = to[0] == -1 && to[1] == -1;
  // Both ends on the corner collapse to one cell instead of the whole sheet.
  if (fromCorner && toCorner) {
    from[0] = to[0] = f.column;
    from[1] = to[1] = f.row;
  } else if (fromCorner) {
    // Only the coordinate the other end really has is replaced; its -1 must stay in both, or a
    // header stroke would stop meaning whole columns or rows. With column 2 scrolled first, corner
    // to (4, -1) becomes (2, -1) to (4, -1): columns 2 to 4 in full.
    if (to[1] == -1)
      from[0] = f.column;
    else if (to[0] == -1)
      from[1] = f.row;
    else
      from[0] = f.column, from[1] = f.row;
  } else if (toCorner) {
    if (from[1] == -1)
      to[0] = f.column;
    else if (from[0] == -1)
      to[1] = f.row;
    else
      to[0] = f.column, to[1] = f.row;
  }
}

}  // namespace strokes

void extendMarkWithStrokePoint(SSContext*, const SSCoord* point, const SSMarkCornerInfo* info,
                               const SSCoord* anchor, SSRange* out) {
  const SSCoord a = info && info->mark != -1 ? info->cell : *anchor;
  out->firstRow = std::min(point->row, a.row);
  out->lastRow = std::max(point->row, a.row);
  out->firstColumn = std::min(point->column, a.column);
  out->lastColumn = std::max(point->column, a.column);
  out->firstSheet = std::min(point->sheet, a.sheet);
  out->lastSheet = std::max(point->sheet, a.sheet);
  // A -1 from either end is always the minimum, so testing the first row is enough: point row -1
  // with anchor row 7 gives -1 to 7, then -1 to kMaxRow.
  if (out->firstRow == -1) out->lastRow = kMaxRow;
  if (out->firstColumn == -1) out->lastColumn = kMaxColumn;
}

void SSSelectEntireGrid(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  UnDrawOpen(ctx, 1);
  MarksKill(ctx);
  const SSCoord& c = w->currentCell;
  // SSRange is filled as first row, last row, first column, first sheet, last column, last sheet;
  // the columns are not adjacent.
  const SSRange r = SSSelectCornerButtonOff
                        ? SSRange{c.row, c.row, c.column, c.sheet, c.column, c.sheet}
                        : SSRange{-1, kMaxRow, -1, c.sheet, kMaxColumn, c.sheet};
  PutMark(ctx, &r);
  DspMarked(ctx);
  DrawOpen(ctx);
}

void ExtendShrinkSelection(SSContext* ctx, const SSCoord* point, SSStrokeState* stroke) {
  SSWindowRec* w = ctx->curWin;
  SSRange r{};
  const int count = NthMark(ctx, 0, 0);
  if (count > 0) {
    SSRange m{};
    GetMark(ctx, 0, count - 1, &m);
    r = m;
    // One dimension: start and end of the mark, the point's value and the
    // dimension's last index.
    auto adjust = [&](int32_t first, int32_t last, int32_t p, int32_t limit, bool inside,
                      int32_t* outFirst, int32_t* outLast) {
      // Inside the mark, the nearer end moves to the point and a tie moves the last end. For 2 to
      // 10, point 8 gives 2 to 8, point 3 gives 3 to 10 and point 6 gives 2 to 6.
      if (inside) {
        if (last - p <= p - first)
          *outLast = std::min(p, last);
        else
          *outFirst = std::max(p, first);
      } else if (p == -1) {
        *outFirst = -1;
        *outLast = limit;
      } else {
        *outFirst = std::min(first, p);
        *outLast = std::max(last, p);
      }
    };
    // One test covers all dimensions: a point outside in columns alone makes the rows follow the
    // widening branch too, so they never shrink then.
    const bool inside = CoordInRng(ctx, point, &m) != 0;
    int32_t a = 0, b = 0;
    // Columns and sheets are 16-bit in SSRange, so they go through 32-bit copies. These start at
    // the mark's ends because a shrink writes just one of them.
    a = m.firstColumn, b = m.lastColumn;
    adjust(m.firstColumn, m.lastColumn, point->column, kMaxColumn, inside, &a, &b);
    r.firstColumn = static_cast<int16_t>(a), r.lastColumn = static_cast<int16_t>(b);
    adjust(m.firstRow, m.lastRow, point->row, kMaxRow, inside, &r.firstRow, &r.lastRow);
    a = m.firstSheet, b = m.lastSheet;
    adjust(m.firstSheet, m.lastSheet, point->sheet, kMaxSheet, inside, &a, &b);
    r.firstSheet = static_cast<int16_t>(a), r.lastSheet = static_cast<int16_t>(b);
    KillMark(ctx, &m);
  } else {
    extendMarkWithStrokePoint(ctx, point, nullptr, &w->currentCell, &r);
  }
  const bool single =
      r.firstRow == r.lastRow && r.firstColumn == r.lastColumn && r.firstSheet == r.lastSheet;
  // A single cell gets no mark while both scroll directions are allowed, so shrinking to one cell
  // just removes the old mark.
  if (!single || !stroke->hScrollOk || !stroke->vScrollOk) PutMark(ctx, &r);
  // The start becomes the end opposite the point: a mark shrunk to columns 3 to 10 by point 3
  // starts at 10.
  stroke->start[0] = r.firstColumn == point->column ? r.lastColumn : r.firstColumn;
  stroke->start[1] = r.firstRow == point->row ? r.lastRow : r.firstRow;
}

int SetZmarking(SSContext* ctx, int column1, int row1, int sheet1, int column2, int row2,
                int sheet2, int keep, SSStrokeState* stroke) {
  SSRange r{std::min(row1, row2),
            std::max(row1, row2),
            static_cast<int16_t>(std::min(column1, column2)),
            static_cast<int16_t>(std::min(sheet1, sheet2)),
            static_cast<int16_t>(std::max(column1, column2)),
            static_cast<int16_t>(std::max(sheet1, sheet2))};
  if (r.firstColumn == -1) r.lastColumn = kMaxColumn;
  if (r.firstRow == -1) r.lastRow = kMaxRow;
  SSRange& last = ctx->ui.drag.lastStrokeRange;
  // Compare before last is overwritten below, since it refers to the stored range itself and
  // KillMark still needs the old values.
  const bool differs = r.firstRow != last.firstRow || r.lastRow != last.lastRow ||
                       r.firstColumn != last.firstColumn || r.lastColumn != last.lastColumn ||
                       r.firstSheet != last.firstSheet || r.lastSheet != last.lastSheet;
  if (differs && !keep) KillMark(ctx, &last);
  last = r;
  const bool cell = r.firstRow == r.lastRow && r.firstColumn == r.lastColumn;
  // With keep set the range is put even when unchanged, yet the result still reports only whether
  // it differed.
  if ((!cell || !stroke->hScrollOk || !stroke->vScrollOk) && (differs || keep)) PutMark(ctx, &r);
  return differs ? 1 : 0;
}

}  // namespace gridwork
