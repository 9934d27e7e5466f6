// Best column width and row height after a double click on a header border
// (cell_entry_text.h): the clicked line, and with it every line of each
// whole-column (whole-row) mark when that line is selected whole, on every
// sheet the marks span.
#include <algorithm>

#include "display/column_widths.h"
#include "display/row_col_sizes.h"
#include "formula/range_lists.h"
#include "interaction/edit_line/cell_entry_text.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/view_record.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "views/doc_position_cache.h"
#include "views/named_views.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

struct Touched {
  int changed = 0;
  int firstSheet = 255;
  int lastSheet = -1;
  void sheets(int first, int last) {
    firstSheet = std::min(firstSheet, first);
    lastSheet = std::max(lastSheet, last);
  }
};

// Applies fit(line, sheet) to each line of the whole-line marks when the
// asked line is selected whole, then to the asked line itself.
template <typename Fit>
Touched fitLines(SSContext* ctx, const SSRange& whole, bool rows, Fit fit) {
  Touched t;
  if (IsSelected(ctx, &whole)) {
    SSRange m{};
    for (int i = 0; GetMark(ctx, 0, i, &m) == 0; ++i) {
      if ((rows ? m.firstColumn : m.firstRow) != -1) continue;
      ssVfyRange(ctx, &m);
      t.sheets(m.firstSheet, m.lastSheet);
      const int32_t first = rows ? m.firstRow : m.firstColumn;
      const int32_t last =
          std::min<int32_t>(rows ? m.lastRow : m.lastColumn, rows ? kMaxRow : kMaxColumn);
      for (int s = m.firstSheet; s <= m.lastSheet; ++s)
        for (int32_t line = first; line <= last; ++line) t.changed += fit(line, s);
    }
  }
  t.sheets(whole.firstSheet, whole.firstSheet);
  t.changed += fit(rows ? whole.firstRow : whole.firstColumn, whole.firstSheet);
  return t;
}

// The sheet's own view; the current view for the current sheet.
const SSView* sheetView(SSContext* ctx, int sheet) {
  const SSView* current = ssCurViewPtr(ctx);
  if (current && current->sheet == sheet) return current;
  const int i = GetView(ctx, "", sheet);
  return i < 0 ? current : ssViewOf(ctx, ssViewIdAt(ctx, i, false));
}

void repaintFollowers(SSContext* ctx, uint32_t flag) {
  for (int i = 0; i < ctx->winCount; ++i) {
    const SSView* v = ssViewOf(ctx, static_cast<uint32_t>(ctx->windows[i].view));
    if (v && (v->viewFlags & flag)) SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  }
}

void emptyUndo(SSContext* ctx) {
  UndoStart(ctx, SSUndoKind::kNone);
  UndoEnd(ctx);
}

}  // namespace

int ssSetBestColWidth(SSContext* ctx, int column) {
  if (!ctx->curWin) return 0;
  SetModifiedState(ctx, 1);
  const int16_t sheet = ctx->curWin->currentCell.sheet;
  const auto c = static_cast<int16_t>(column);
  const Touched t =
      fitLines(ctx, SSRange{-1, kMaxRow, c, sheet, c, sheet}, false, [&](int32_t col, int s) {
        // Compared with the sheet's own view: the current view is of one sheet
        // only, and a width set there would hide the change on the next sheet.
        const int best = GetBestColWidth(ctx, col, s);
        if (best == getColWidth(ctx, sheetView(ctx, s), col)) return 0;
        SetColWidth(ctx, col, best, s);
        return 1;
      });
  if (t.changed == 0) return 0;
  SetFlag(ctx, ctxflag::kDisplayWanted);
  SetFlag(ctx, ctxflag::kColHdrStale);
  repaintFollowers(ctx, kPropagateWidths);
  if (SSAutoResizeRows) {
    const SSRange rows{
        0, kMaxRow, 0, static_cast<int16_t>(t.firstSheet), 0, static_cast<int16_t>(t.lastSheet)};
    AutoResizeRows(ctx, &rows);
    SetFlag(ctx, ctxflag::kRowHeightsChanged);
  }
  SSResetViewWinDocLoc(ctx);
  emptyUndo(ctx);
  return 0;
}

int ssSetBestRowHeight(SSContext* ctx, int32_t row) {
  if (!ctx->curWin) return 0;
  SetModifiedState(ctx, 1);
  const int16_t sheet = ctx->curWin->currentCell.sheet;
  SSRange whole{row, row, -1, sheet, kMaxColumn, sheet};
  const Touched t = fitLines(ctx, whole, true, [&](int32_t r, int s) {
    const int best = GetStandardHeight(ctx, r, s);
    if (best == getRowHeight(ctx, sheetView(ctx, s), r)) return 0;
    SetRowHeight(ctx, r, r, s, best, 0);
    return 1;
  });
  if (t.changed == 0) return 0;
  SetFlag(ctx, ctxflag::kDisplayWanted);
  repaintFollowers(ctx, kPropagateHeights);
  SSResetViewWinDocLoc(ctx);
  if (SSView* v = ssCurViewPtr(ctx)) ssTouchDocPositionFlags(ctx, v, &whole);
  emptyUndo(ctx);
  return 0;
}

}  // namespace gridwork
