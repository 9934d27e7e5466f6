// Picking positions into the selection marks of the current window, the
// array output range selected, and what the selection's clearing takes
// with it above the model.
#include "interaction/cell_picks.h"

#include <algorithm>

#include "display/formats/format_queries.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/header_highlight.h"
#include "display/paint/selection_highlight.h"
#include "display/screen_regions.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/ref_text.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_text.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {

// The marks of the edit line and of the in-cell editor go only while winNumber is 0; with any
// other value both stay, but the row and column format state is reset either way.
void ssClearWithMarks(SSContext* ctx, SSWindowRec* w) {
  if (ctx->edit.winNumber == 0) {
    ClearEditLineMarks(ctx, EditLineOf(w), 0);
    ClearEditLineMarks(ctx, &w->inCellEditor, 0);
  }
  InitRowColFormatState(ctx);
}

// Toggles a pick: a mark holding the position is removed whole, otherwise a new mark is appended.
// A column or row of -1 stands for the whole row or column, so (-1, 5) adds row 5 with columns -1
// to 701, and a later pick of column 3 in row 5 takes that entire mark away.
void PickCell(SSContext* ctx, int column, int row, int sheet) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  NoteMarks(ctx);
  const auto marks = static_cast<uint32_t>(w->selection);
  // Runs from the newest mark back, so where marks overlap one pick removes only the latest.
  for (int32_t i = zSizeArray(ctx, marks) - 1; i >= 0; --i) {
    SSRange m{};
    zReadArray(ctx, marks, nullptr, i, &m);
    if (m.firstColumn <= column && column <= m.lastColumn && m.firstRow <= row &&
        row <= m.lastRow) {
      RmvElement(ctx, marks, i);
      SetWinFlag(w, SSWinFlag::kMarksRedisplay);
      return;
    }
  }
  const auto s = static_cast<int16_t>(sheet);
  SSRange added{row, row, static_cast<int16_t>(column), s, static_cast<int16_t>(column), s};
  if (column == -1) added.lastColumn = 701;
  if (row == -1) added.lastRow = 32766;
  zWriteArray(ctx, marks, -1, &added);
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
}

void PickMgr(SSContext* ctx, int region) {
  const SSWindowRec* w = ctx->curWin;
  if (!w) return;
  int column = -1, row = -1;
  RgnToCoord(ctx, region, &column, &row);
  // A position outside the window's screen columns or rows stays -1, which PickCell takes as a
  // whole row or column.
  const int sheetColumn = column >= 0 && column < w->numScrCols ? w->scrColSheetCol[column] : -1;
  const int sheetRow = row >= 0 && row < w->numScrRows ? w->scrRowSheetRow[row] : -1;
  PickCell(ctx, sheetColumn, sheetRow, w->currentCell.sheet);
}

void MarkMgr(SSContext* ctx, int extend) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  const auto marks = static_cast<uint32_t>(w->selection);
  const SSCoord c = w->currentCell;
  if (!extend) {
    // The anchor is set only here; later extending calls measure from it.
    w->anchor = c;
    const SSRange one{c.row, c.row, c.column, c.sheet, c.column, c.sheet};
    zWriteArray(ctx, marks, -1, &one);
    return;
  }
  const SSCoord a = w->anchor;
  const SSRange block{std::min(a.row, c.row),       std::max(a.row, c.row),
                      std::min(a.column, c.column), c.sheet,
                      std::max(a.column, c.column), c.sheet};
  // Extending replaces the last mark, or appends when there is none. With the anchor at row 5,
  // column 2 and the cursor at row 3, column 4, it becomes rows 3 to 5, columns 2 to 4.
  const int32_t count = zSizeArray(ctx, marks);
  zWriteArray(ctx, marks, count > 0 ? count - 1 : -1, &block);
}

int SelectArrayOutPutRange(SSContext* ctx, const SSCoord* addr) {
  SSRange found{};
  // Returns before the selection or cursor is touched.
  if (!ssArrayRangeHolding(ctx, addr, &found) || !ctx->curWin) return 0;
  PutMark(ctx, &found);
  ssUnHighlightCursorDescs(ctx, -1);
  ctx->curWin->currentCell.row = found.firstRow;
  ctx->curWin->currentCell.column = found.firstColumn;
  UnDrawOpen(ctx, 0);
  DspMarked(ctx);
  DrawOpen(ctx);
  char text[513] = {};
  getfullrngstr(ctx, text, sizeof text, found);
  ssPokeDialogs(ctx, kPokeSelection, text);
  return 1;
}

}  // namespace gridwork
