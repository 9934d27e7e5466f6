// Picking positions into the selection marks of the current window.
#include "interaction/cell_picks.h"

#include <algorithm>

#include "display/screen_regions.h"
#include "interaction/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {

void PickCell(SSContext* ctx, int column, int row, int sheet) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  NoteMarks(ctx);
  const auto marks = static_cast<uint32_t>(w->selection);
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
    w->anchor = c;
    const SSRange one{c.row, c.row, c.column, c.sheet, c.column, c.sheet};
    zWriteArray(ctx, marks, -1, &one);
    return;
  }
  const SSCoord a = w->anchor;
  const SSRange block{std::min(a.row, c.row),       std::max(a.row, c.row),
                      std::min(a.column, c.column), c.sheet,
                      std::max(a.column, c.column), c.sheet};
  const int32_t count = zSizeArray(ctx, marks);
  zWriteArray(ctx, marks, count > 0 ? count - 1 : -1, &block);
}

}  // namespace gridwork
