// Row-height and column-width drags (drag_modes.h): a rubber line, drawn
// by inverting, follows the pointer between the limits of the size (rows 6
// to 200 points, columns 1 to 254 characters) with the size shown in the
// address box; the release sets the size of the row or column, and of
// every row or column of a whole-row or whole-column selection it lies in.
#include <X11/Xlib.h>

#include <cstdio>

#include "display/column_widths.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/pointer_shapes.h"
#include "display/row_col_sizes.h"
#include "display/screen_regions.h"
#include "display/sheet_locks.h"
#include "formula/range_lists.h"
#include "host/interpreter.h"
#include "host/texts.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "interaction/drag_modes.h"
#include "interaction/edit_line/edit_buttons.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/stroke_events.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/units.h"
#include "model/window_record.h"
#include "state/stroke_state.h"

namespace gridwork {

namespace {

// Runs each drag through one handler called for press, motion and release, with its state between
// calls in ctx->ui.drag. The press picks the line, stores it in resizeRange and sets minPos,
// maxPos and linePos; follow moves the rubber line on motion; the release turns the pointer
// position into a size, lets endDrag clean up and applies the size. linePos must always name the
// place where the line was last drawn, since drawing there again is what erases it. Heights and
// widths share one template for spreading the size over the marks.
constexpr int kMinHeight = 6, kMaxHeight = 200;
constexpr int kMinWidth = 1, kMaxWidth = 254;

// A second call with the same position takes the line off again, so callers draw at the old
// position before they draw at the new one.
void rubberLine(SSContext* ctx, bool rows, int32_t at) {
  const SSWindowRec* w = ctx->curWin;
  XPoint p[2];
  if (rows) {
    p[0] = XPoint{static_cast<short>(w->gridLeft + 1), static_cast<short>(at)};
    p[1] = XPoint{static_cast<short>(w->gridLeft + 1 + w->gridWidthPx), static_cast<short>(at)};
  } else {
    p[0] = XPoint{static_cast<short>(at), static_cast<short>(w->gridTop)};
    p[1] = XPoint{static_cast<short>(at), static_cast<short>(w->gridTop + w->gridHeightPx)};
  }
  SSDrawRubberPoly(ctx, w->xWindow, 2, p);
}

void showSize(SSContext* ctx, bool rows, int size) {
  char text[64];
  // The text is cut at 63 characters should a translated word be long. A height of 12 is padded to
  // three places, a width of 5 to two.
  std::snprintf(text, sizeof text, rows ? "%s: %3d" : "%s: %2d", XLT(rows ? "Height" : "Width"),
                size);
  display_rowcol_str(ctx, text);
}

int zoom(const SSContext* ctx) {
  // A missing or zero zoom counts as 100, which also keeps heightAt from dividing by zero.
  return ctx->docGlobals && ctx->docGlobals->zoom > 0 ? ctx->docGlobals->zoom : 100;
}

int heightAt(SSContext* ctx, int32_t pointer) {
  const SSDragState& d = ctx->ui.drag;
  const int gap = ctx->units.rowGapPx;
  // Undoes the sum the press stored in minPos, giving back the top of the row; the two formulas
  // must change together.
  const int32_t top = d.minPos - (SSypointtopix(ctx, kMinHeight) + gap);
  const int32_t pixels = pointer - top - gap + 1;
  // The line moves in zoomed pixels, while the height is kept unzoomed. With top 100, gap 1 and
  // pointer 140 there are 40 pixels, which at zoom 200 become 20 before the change to points.
  const auto unzoomed = static_cast<int32_t>(pixels * 100.0 / zoom(ctx));
  const int points = SSypixtopoints(ctx, unzoomed);
  return points < kMinHeight ? kMinHeight : points > kMaxHeight ? kMaxHeight : points;
}

int widthAt(SSContext* ctx, int32_t pointer) {
  // A character width of zero would divide by zero below, so it counts as 1.
  const int cw = ctx->units.charWidthPx > 0 ? ctx->units.charWidthPx : 1;
  // minPos is where the line stands for a width of 1. With minPos 108 and 8 pixels a character,
  // pointer 140 gives 32 / 8 + 1 = 5; pointer 100 gives 0 and is raised to 1.
  const int width = (pointer - ctx->ui.drag.minPos) / cw + 1;
  return width < kMinWidth ? kMinWidth : width > kMaxWidth ? kMaxWidth : width;
}

// A motion step of either drag: the line follows the pointer inside the
// limits; false when it did not move.
bool follow(SSContext* ctx, bool rows, int32_t at) {
  SSDragState& d = ctx->ui.drag;
  d.pointerPos = at;
  if (at == d.linePos) return false;
  // The pointer shape changes only when the drag reverses, not at every step: one shape for
  // growing, one for shrinking.
  if (d.direction == -1 && at > d.linePos) {
    d.direction = 1;
    SSChangePointer(ctx, rows ? 2 : 3);
  } else if (d.direction == 1 && at < d.linePos) {
    d.direction = -1;
    SSChangePointer(ctx, rows ? 1 : 4);
  }
  // Past a limit the line stops on it. With minPos 107 and the line at 120, a pointer at 90 puts
  // the line at 107; a further step to 85 finds it there already and reports no move.
  if (at < d.minPos) {
    if (d.linePos == d.minPos) return false;
    d.pointerPos = d.minPos;
  } else if (at > d.maxPos) {
    if (d.linePos == d.maxPos) return false;
    d.pointerPos = d.maxPos;
  }
  // The old line has to be erased before linePos is overwritten, or its place is lost and it stays
  // on screen.
  rubberLine(ctx, rows, d.linePos);
  d.linePos = d.pointerPos;
  rubberLine(ctx, rows, d.linePos);
  return true;
}

// What both releases do after the size is set.
void finish(SSContext* ctx, bool rows, int changed, int size) {
  SSWindowRec* w = ctx->curWin;
  SSDragState& d = ctx->ui.drag;
  if (changed > 0) {
    UndoStart(ctx, SSUndoKind::kNone);
    UndoEnd(ctx);
  } else {
    DrawOpen(ctx);
  }
  // While a macro is being learned the drag is recorded too; the last argument is 1 for rows and 0
  // for columns.
  if (IsMoxInLearnMode()) ssRecordRowColWidHt(ctx, &d.resizeRange, size, rows ? 1 : 0);
  w->xWindow = XWinFromATMWin(w->hostWindow);
  PostFrd(ctx, 0);
  SetModifiedState(ctx, 1);
}

void endDrag(SSContext* ctx, SSStrokeState* stroke) {
  SSDragState& d = ctx->ui.drag;
  // strokeMode tells whether the line is horizontal, and linePos where it is, so the line is
  // erased before both are cleared. resizeRange is left alone because the release still reads it.
  rubberLine(ctx, ctx->screen.strokeMode == strokemode::kRowHeight, d.linePos);
  d.linePos = 0;
  SSResetPointer(ctx);
  ctx->screen.strokeMode = strokemode::kNone;
  d.direction = 0;
  stroke->hotKind = 0;
  SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
}

}  // namespace

int SSHandleRowHeightMode(SSContext* ctx, int, int y, int press, int release, SSStrokeState* stroke,
                          int* locked) {
  SSWindowRec* w = ctx->curWin;
  // Tested on every call, motion and release included. *locked is only ever set to 1 here, so the
  // caller has to clear it beforehand.
  if (isSheetLocked(ctx, w->currentCell.sheet)) {
    *locked = 1;
    return 1;
  }
  SSDragState& d = ctx->ui.drag;
  if (press) {
    // An entry that EditCheck does not let go ends the press with 0, before any drag state is
    // touched.
    if (EditCheck(ctx)) return 0;
    d.direction = 1;
    ClearEditAddrArea(ctx);
    UnDrawOpen(ctx, 0);
    int region = XYtoRgn(ctx, 0, y);
    if (region < 0) return 1;
    int32_t rx = 0, rw = 0, ry = 0, rh = 0;
    RgnToXY(ctx, region, &rx, &rw, &ry, &rh);
    int32_t top = ry - 1;
    const int across = w->numScrCols + 1;
    // A press on the top edge of a row means the bottom border of the row above. Regions count
    // across, numScrCols + 1 to a row: with 5 columns, region 18 is in row 18 / 6 = 3, and 12 lies
    // right above it. A quotient of 1 is not stepped up.
    if ((y == top || y == top + 1) && region / across > 1) {
      region -= across;
      RgnToXY(ctx, region, &rx, &rw, &ry, &rh);
      top = ry;
    }
    int column = 0, row = 0;
    RgnToCoord(ctx, region, &column, &row);
    d.resizeScrRow = row;
    // Inside the row the drag starts out as shrinking, on or below its bottom edge as growing;
    // follow needs this starting direction to notice a reversal.
    if (y < top + rh) {
      d.direction = -1;
      SSChangePointer(ctx, 1);
    } else {
      SSChangePointer(ctx, 2);
    }
    const int32_t sheetRow = w->scrRowSheetRow[row];
    const int16_t sheet = w->currentCell.sheet;
    // The fields run first row, last row, first column, first sheet, last column, last sheet. Only
    // the row and the sheet matter for this drag.
    d.resizeRange = SSRange{sheetRow, sheetRow, 0, sheet, 0, sheet};
    const int gap = ctx->units.rowGapPx;
    // The limits are positions of the line, not sizes, so follow can compare them with the pointer
    // directly.
    d.minPos = top + SSypointtopix(ctx, kMinHeight) + gap;
    d.maxPos = top + SSypointtopix(ctx, kMaxHeight) + gap;
    d.linePos = d.pointerPos = top + rh;
    rubberLine(ctx, true, d.linePos);
    showSize(ctx, true, GetRowHeight(ctx, sheetRow));
    return 1;
  }
  if (!release) {
    // The address box is rewritten only when the line moved.
    if (follow(ctx, true, y)) showSize(ctx, true, heightAt(ctx, d.pointerPos));
    return 1;
  }
  d.pointerPos = y;
  // Taken from the release point itself, so a release without a last motion step still counts;
  // heightAt keeps it within the limits.
  const int points = heightAt(ctx, y);
  endDrag(ctx, stroke);
  const int changed =
      ssChangeRowHeight(ctx, d.resizeRange.firstRow, d.resizeRange.firstSheet, points);
  // The flags for refitting and redrawing are set only when some height really changed.
  if (changed > 0) {
    SetWinFlag(w, SSWinFlag::kRefit);
    SetFlag(ctx, ctxflag::kRowHeightsChanged);
    SetFlag(ctx, ctxflag::kDisplayWanted);
  }
  finish(ctx, true, changed, points);
  return 1;
}

int SSHandleColWidthMode(SSContext* ctx, int x, int y, int press, int release,
                         SSStrokeState* stroke, int* locked) {
  SSWindowRec* w = ctx->curWin;
  if (isSheetLocked(ctx, w->currentCell.sheet)) {
    *locked = 1;
    return 1;
  }
  SSDragState& d = ctx->ui.drag;
  if (press) {
    // Looked up one pixel above the grid, in the header strip, so the y of the press plays no
    // part.
    int region = XYtoRgn(ctx, x, w->gridTop - 1);
    if (EditCheck(ctx)) return 0;
    if (region < 0) return 1;
    d.direction = 1;
    ClearEditAddrArea(ctx);
    int32_t rx = 0, rw = 0, ry = 0, rh = 0;
    RgnToXY(ctx, region, &rx, &rw, &ry, &rh);
    int32_t left = rx - 1;
    // The same catch as in ssGetEditCol: one pixel left of the column to two right of its edge
    // means the column before. With 5 columns, region 9 has remainder 9 % 6 = 3 and steps to 8;
    // remainder 1 has no screen column before it.
    if (x >= left && x <= left + 3 && region % (w->numScrCols + 1) > 1) {
      --region;
      RgnToXY(ctx, region, &rx, &rw, &ry, &rh);
      left = rx;
    }
    int column = 0, row = 0;
    RgnToCoord(ctx, region, &column, &row);
    const int32_t right = rx + rw;
    if (x < right) {
      d.direction = -1;
      SSChangePointer(ctx, 4);
    } else {
      SSChangePointer(ctx, 3);
    }
    const auto sheetCol = w->scrColSheetCol[column];
    const int16_t sheet = w->currentCell.sheet;
    d.resizeRange = SSRange{0, 0, sheetCol, sheet, sheetCol, sheet};
    const int cw = ctx->units.charWidthPx > 0 ? ctx->units.charWidthPx : 1;
    // With left 100 and 8 pixels a character, the line may run from 108 to 108 + 253 * 8 = 2132.
    d.minPos = left + cw;
    d.maxPos = d.minPos + (kMaxWidth - 1) * cw;
    d.linePos = d.pointerPos = right;
    rubberLine(ctx, false, d.linePos);
    // The first width shown comes from the pixels on screen, unlike the row drag, which shows the
    // stored height.
    const int shown = rw / cw;
    showSize(ctx, false, shown < kMinWidth ? kMinWidth : shown > kMaxWidth ? kMaxWidth : shown);
    return 1;
  }
  if (!release) {
    if (follow(ctx, false, x)) showSize(ctx, false, widthAt(ctx, d.pointerPos));
    return 1;
  }
  d.pointerPos = x;
  const int width = widthAt(ctx, x);
  endDrag(ctx, stroke);
  const int16_t sheet = d.resizeRange.firstSheet;
  const int changed = ssChangeColWidth(ctx, d.resizeRange.firstColumn, sheet, width);
  if (changed > 0) {
    SetFlag(ctx, ctxflag::kDisplayWanted);
    SetFlag(ctx, ctxflag::kColHdrStale);
    // Other windows on the same view show this column too, so each of them is repainted in full.
    for (int i = 0; i < ctx->winCount; ++i)
      if (ctx->windows[i].view == w->view) SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
    // With this preference on, a new width also refits the heights of all rows of the sheet, hence
    // the extra flag.
    if (SSAutoResizeRows) {
      const SSRange rows{0, kMaxRow, 0, sheet, 0, sheet};
      AutoResizeRows(ctx, &rows);
      SetFlag(ctx, ctxflag::kRowHeightsChanged);
    }
  }
  finish(ctx, false, changed, width);
  return 1;
}

namespace {

// When the whole line (row or column) lies in a mark, sets the size of every
// line of every whole-line mark on each of its sheets (setAll takes a mark
// of every row); then the line itself. The number of lines that changed.
template <typename Set, typename SetAll>
int changeSelectedLines(SSContext* ctx, const SSRange& whole, bool rows, Set set, SetAll setAll) {
  int count = 0;
  if (IsSelected(ctx, &whole)) {
    const int marks = NthMark(ctx, 0, 0);
    for (int i = 0; i < marks; ++i) {
      SSRange m{};
      // A first column of -1 stands for whole rows, a first row of -1 for whole columns; other
      // marks are passed over. The test reads the mark as GetMark gives it, before ssVfyRange may
      // rewrite its bounds.
      if (GetMark(ctx, 0, i, &m) != 0 || (rows ? m.firstColumn : m.firstRow) != -1) continue;
      ssVfyRange(ctx, &m);
      // A mark of all rows takes one call instead of kMaxRow + 1 calls.
      if (rows && m.firstRow == 0 && m.lastRow == kMaxRow) {
        setAll();
        continue;
      }
      const int32_t first = rows ? m.firstRow : m.firstColumn;
      const int32_t last = rows ? m.lastRow : m.lastColumn;
      // A mark of rows 4 to 6 on sheets 0 and 1 makes six calls of set.
      for (int32_t line = first; line <= last; ++line)
        for (int t = m.firstSheet; t <= m.lastSheet; ++t)
          if (set(line, t) > 0) ++count;
    }
  }
  // Outside a selection this is the only line set; inside one it is simply set once more.
  const int32_t own = rows ? whole.firstRow : whole.firstColumn;
  if (set(own, whole.firstSheet) > 0) ++count;
  return count;
}

}  // namespace

int ssChangeRowHeight(SSContext* ctx, int32_t row, int sheet, int height) {
  const auto s = static_cast<int16_t>(sheet);
  // The -1 makes the range a whole row, the form the marks use, so IsSelected compares like with
  // like.
  return changeSelectedLines(
      ctx, SSRange{row, row, -1, s, kMaxColumn, s}, true,
      [&](int32_t r, int t) { return SetRowHeight(ctx, r, r, t, height); },
      [&] { ssChangeAllRowHeights(ctx, sheet, static_cast<uint32_t>(ctx->curWin->view), height); });
}

int ssChangeColWidth(SSContext* ctx, int column, int sheet, int width) {
  const auto s = static_cast<int16_t>(sheet);
  const auto c = static_cast<int16_t>(column);
  // The empty last function is never called, because setAll is reached only for rows.
  return changeSelectedLines(
      ctx, SSRange{-1, kMaxRow, c, s, c, s}, false,
      [&](int32_t col, int t) { return SetColWidth(ctx, col, width, t); }, [] {});
}

}  // namespace gridwork
