// Three selections made for the user: the used area of a sheet (or of the
// document), the rows and columns of the view's manual page breaks, and the
// cells that carry a protection setting, gathered into rectangles.
#include "interaction/selection_special.h"

#include <array>
#include <cstring>

#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/row_table.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/used_bounds.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Columns 0-701 and one byte that is always 0 and ends every run.
constexpr int kFlagBytes = 703;

void repaint(SSContext* ctx) {
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kMarksRedisplay);
}

// Dereferences the window, so callers must have checked curWin first.
uint32_t marksOf(SSContext* ctx) { return static_cast<uint32_t>(ctx->curWin->selection); }

// SSRange takes both rows, then first column, first sheet, last column, last sheet; swapping the
// middle arguments would still compile.
void newRange(SSContext* ctx, int32_t row, int c1, int c2, int sheet) {
  const SSRange r{row,
                  row,
                  static_cast<int16_t>(c1),
                  static_cast<int16_t>(sheet),
                  static_cast<int16_t>(c2),
                  static_cast<int16_t>(sheet)};
  PutMark(ctx, &r);
}

// Grows the mark of the sheet that ends on the row above with exactly these
// columns by one row, or starts a new mark.
void extendRange(SSContext* ctx, int32_t row, int c1, int c2, int sheet) {
  const uint32_t marks = marksOf(ctx);
  for (int32_t i = 0, n = zSizeArray(ctx, marks); i < n; ++i) {
    SSRange m{};
    zReadArray(ctx, marks, nullptr, i, &m);
    // With a mark on rows 3-4, columns 2-5, a run in row 5 over columns 2-5 makes it rows 3-5. The
    // sheet must match too, as marks of earlier sheets are in the same list.
    if (m.firstSheet != sheet || m.lastRow != row - 1 || m.firstColumn != c1 || m.lastColumn != c2)
      continue;
    ++m.lastRow;
    zWriteArray(ctx, marks, i, &m);
    return;
  }
  newRange(ctx, row, c1, c2, sheet);
}

}  // namespace

void MarkAll(SSContext* ctx, int sheet) {
  if (!ctx->curWin) return;
  // Leaves an existing but empty list behind, so the write at index 0 further down makes the sole
  // mark.
  MarksKill(ctx);
  SSCoord used{}, data{};
  ssComputeBounds(ctx, sheet < 0 ? 0 : sheet, sheet < 0 ? kMaxSheets - 1 : sheet, &used, &data);
  const int16_t first = static_cast<int16_t>(sheet < 0 ? 0 : sheet);
  const int16_t last = sheet < 0 ? used.sheet : first;
  const SSRange all{0, used.row, 0, first, used.column, last};
  // Bounds of row 0, column 0 on one sheet fit both an empty sheet and one with a single filled
  // cell at the origin, so that cell itself decides.
  if (all.lastRow == 0 && all.lastColumn == 0 && first == last && GetCell(ctx, 0, 0, first) == 0) {
    infomsg(ctx, kMsgSheetEmpty);
  } else {
    zWriteArray(ctx, marksOf(ctx), 0, &all);
    ssRegisterSelection(ctx, 0);
  }
  repaint(ctx);
}

void MarkPageBrk(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  const SSView* view = w ? ssCurViewPtr(ctx) : nullptr;
  const auto breaks = view ? static_cast<uint32_t>(view->pageBreaks) : 0u;
  const int32_t count = breaks != 0 ? zSizeArray(ctx, breaks) : 0;
  // Leaves before MarksKill, so the user keeps the present selection when there are no breaks.
  if (count == 0) {
    bellmsg(ctx, kMsgNoPageBreaks);
    return;
  }
  MarksKill(ctx);
  const int16_t sheet = w->currentCell.sheet;
  for (int32_t i = 0; i < count; ++i) {
    // An entry of 0 or more is a row; a negative one is a column stored as -column - 1, so -1
    // gives column 0 and -4 gives column 3.
    const int32_t v = zReadArray(ctx, breaks, nullptr, i, nullptr);
    const SSRange r =
        v >= 0 ? SSRange{v, v, -1, sheet, 701, sheet}
               : SSRange{
                     -1,   32766, static_cast<int16_t>(-v - 1), sheet, static_cast<int16_t>(-v - 1),
                     sheet};
    PutMark(ctx, &r);
  }
  repaint(ctx);
}

void MarkProtected(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!ctx->curWin || !g) return;
  MarksKill(ctx);
  const int32_t lastRow = g->lastRow;
  // Limits the scan to column 701. Index 702 thus stays 0 in both flag arrays, and the unbounded
  // while loops below stop there at the latest.
  const int lastColumn = g->lastColumn < kFlagBytes - 1 ? g->lastColumn : kFlagBytes - 2;
  std::array<uint8_t, kFlagBytes> cur{}, prev{};
  for (int sheet = 0; sheet < kMaxSheets; ++sheet) {
    if (RowTableOf(g, sheet) == 0) continue;
    cur.fill(0);
    prev.fill(0);
    for (int32_t row = 0; row <= lastRow; ++row) {
      // A skipped row leaves cur as it was, so prev may later describe a row further up.
      // extendRange still demands a mark ending on row - 1, so no mark grows across the gap.
      if (ssGetRowTable(ctx, sheet, row) == 0) continue;
      prev = cur;
      cur.fill(0);
      for (int c = 0; c <= lastColumn; ++c) {
        const uint32_t id = GetCell(ctx, c, row, sheet);
        cur[c] = id != 0 && HasProtection(ctx, id) != 0 ? 1 : 0;
      }
      for (int c = 0; c <= lastColumn;) {
        if (!cur[c]) {
          ++c;
          continue;
        }
        const int c1 = c;
        // The run began under a flagged cell, so it may continue a mark. With columns 2-5 flagged
        // above, a run 2-5 extends, while 2-6 (first branch) and 2-4 (second branch) start new
        // marks.
        if (prev[c1]) {
          while (cur[c] && prev[c]) ++c;
          if (cur[c]) {
            while (cur[c]) ++c;
            newRange(ctx, row, c1, c - 1, sheet);
          } else if (prev[c]) {
            newRange(ctx, row, c1, c - 1, sheet);
          } else {
            // Both runs end together here, but the one above may have begun further left;
            // extendRange then finds no mark with the same first column and starts a new one.
            extendRange(ctx, row, c1, c - 1, sheet);
          }
        } else {
          while (cur[c]) ++c;
          newRange(ctx, row, c1, c - 1, sheet);
        }
      }
    }
  }
  repaint(ctx);
}

}  // namespace gridwork
