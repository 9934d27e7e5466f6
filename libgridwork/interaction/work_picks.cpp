// Clicks on the grid (work_picks.h). A pick while a cell is open first
// offers the cell to point mode; when the formula does not take a
// reference there the entry is accepted and the click selects as usual.
#include "interaction/work_picks.h"

#include <cstring>

#include "display/paint/cell_cursor.h"
#include "display/paint/header_highlight.h"
#include "display/paint/painter_services.h"
#include "display/paint/selection_highlight.h"
#include "display/pointer_shapes.h"
#include "display/screen_regions.h"
#include "display/sheet_locks.h"
#include "formula/compiler/range_text.h"
#include "formula/compiler/ref_text.h"
#include "host/texts.h"
#include "interaction/arrow_keys.h"
#include "interaction/cell_hooks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/cell_entry_text.h"
#include "interaction/edit_line/edit_neighbours.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/point_mode.h"
#include "interaction/pointer_hotspots.h"
#include "interaction/stroke_events.h"
#include "interaction/work_events.h"
#include "model/cell_store.h"
#include "model/messages/messages.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_hits.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "restructure/copy_paste.h"

namespace gridwork {

namespace {

// The values follow the field order: both rows, then column and sheet of the first corner, then
// those of the last.
SSRange cellRange(const SSCoord& c) {
  return SSRange{c.row, c.row, c.column, c.sheet, c.column, c.sheet};
}

// The range a header or corner pick selects, or the cell's own.
SSRange pickedRange(const SSCoord& c) {
  // A header pick keeps -1 as the first index and stretches the last one to the grid's end. The
  // header of column 4 gives rows -1 to kMaxRow in columns 4 to 4; the corner does this in both
  // directions. ssPickPokeFor recognises headers by that -1.
  SSRange r = cellRange(c);
  if (c.row < 0) r.lastRow = kMaxRow;
  if (c.column < 0) r.lastColumn = kMaxColumn;
  return r;
}

void redraw(SSContext* ctx) {
  DrawOpen(ctx);
  DspMarked(ctx);
}

// Extends the mark holding the current cell at a corner from the stroke's
// anchor to the cell, or appends the spanned range; the range in *out.
void extendOpenMark(SSContext* ctx, const SSCoord& cell, const SSStrokeState* stroke,
                    SSRange* out) {
  // The current cell identifies the mark to extend, so callers must not move it before this call.
  SSMarkCornerInfo info{};
  getMarkWithOpenCell(ctx, &ctx->curWin->currentCell, &info);
  extendMarkWithStrokePoint(ctx, &cell, &info, &stroke->anchor, out);
  ssPutMarkAt(ctx, info.mark, out);
}

// The editing half of a pick; false when nothing more is to be done.
bool pickWhileEditing(SSContext* ctx, const SSCoord& cell, int kind, SSStrokeState* stroke,
                      SSRange* picked) {
  SSWindowRec* w = ctx->curWin;
  SSPointMode& p = ctx->pointMode;
  // Headers cannot be picked during an edit; the entry stays open and the selection is unchanged.
  if (cell.row < 0 || cell.column < 0) {
    bellmsg(ctx, kMsgNotWhileEditing);
    SetWinFlag(w, SSWinFlag::kEditTextChanged);
    SetWinFlag(w, SSWinFlag::kVerifyNeeded, false);
    DrawOpen(ctx);
    return false;
  }
  *picked = cellRange(cell);
  // Kinds 2 and 4 offer the single cell to the formula. If it is taken, the cell becomes the
  // anchor for a later kind 3 pick, and false tells the caller to leave dialogs and selection
  // alone.
  if (kind == 2 || kind == 4) {
    if (SSHandlePointMode(ctx, cell.sheet, cell.row, cell.column, cell.row, cell.column)) {
      p.pickFlag = 1;
      p.anchor = cell;
      DspMarked(ctx);
      return false;
    }
    p.pickFlag = 0;
    // A result of 0 means the entry did not close, so marks and current cell must stay as they
    // are.
    if (AutoClose(ctx, EditingEditor(ctx)) == 0) return false;
    // Kind 2 replaces the existing marks, while kind 4 keeps them and adds the cell as another.
    if (kind == 2) MarksKill(ctx);
    w->currentCell = cell;
    if (kind == 4) PutMark(ctx, picked);
    redraw(ctx);
  } else if (kind == 3) {
    // The range runs from the last cell taken by point mode, or from the picked cell itself when
    // there is none. After B2 was taken, a kind 3 pick on D5 offers the range between the two.
    const SSCoord from = p.pickFlag ? p.anchor : cell;
    extendMarkWithStrokePoint(ctx, &cell, nullptr, &from, picked);
    // When the formula takes the range, control still reaches the true result below, so the caller
    // reports this range to the dialogs.
    if (!SSHandlePointMode(ctx, cell.sheet, picked->firstRow, picked->firstColumn, picked->lastRow,
                           picked->lastColumn)) {
      if (AutoClose(ctx, EditingEditor(ctx)) == 0) return false;
      extendOpenMark(ctx, cell, stroke, picked);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Translates a screen region to sheet indexes, with -1 for a header's missing row or column. On
// false the cell is left unwritten. The sheet is the current cell's.
bool ssRegionCell(SSContext* ctx, int region, SSCoord* cell) {
  const SSWindowRec* w = ctx->curWin;
  if (region < 0 || !w || !w->scrColSheetCol || !w->scrRowSheetRow) return false;
  int column = -1, row = -1;
  RgnToCoord(ctx, region, &column, &row);
  // Only the upper bounds are tested, because negative indexes stand for headers and are handled
  // next.
  if (column >= w->numScrCols || row >= w->numScrRows) return false;
  cell->column = column < 0 ? -1 : w->scrColSheetCol[column];
  cell->row = row < 0 ? -1 : w->scrRowSheetRow[row];
  cell->sheet = w->currentCell.sheet;
  return true;
}

// Chooses the dialog code and text by the shape of the range. The row test comes first, so a
// corner pick, with -1 in both directions, gets 10303 and not 10305. A single cell and an ordinary
// range share 10301 and differ only in how the text is built.
SSPickPoke ssPickPokeFor(SSContext* ctx, const SSRange* range) {
  char text[512] = {};
  if (range->firstRow == -1) {
    DspOneRange(ctx, range, text, sizeof text);
    return {10303, text};
  }
  if (range->firstColumn == -1) {
    DspOneRange(ctx, range, text, sizeof text);
    return {10305, text};
  }
  if (range->firstRow == range->lastRow && range->firstColumn == range->lastColumn &&
      range->firstSheet == range->lastSheet) {
    getfullstrcord(ctx, text, sizeof text,
                   SSCoord{range->firstRow, range->firstColumn, range->firstSheet});
    return {10301, text};
  }
  getfullrngstr(ctx, text, sizeof text, *range);
  return {10301, text};
}

void ssHandlePickPokes(SSContext* ctx, const SSRange* range) {
  const SSPickPoke poke = ssPickPokeFor(ctx, range);
  ssPokeDialogs(ctx, poke.code, poke.text.c_str());
}

// A point outside the grid and its headers changes nothing. With an edit open, pickWhileEditing
// decides whether anything is left to do; otherwise the kind selects between extending, replacing
// and adding marks.
void SSPickEvent(SSContext* ctx, int x, int y, int kind, SSStrokeState* stroke) {
  SSCoord cell{};
  if (!ssRegionCell(ctx, XYtoRgnWithTitle(ctx, x, y), &cell)) return;
  SSWindowRec* w = ctx->curWin;
  SSRange picked{};
  if (EditIsOpen(ctx->edit)) {
    if (!pickWhileEditing(ctx, cell, kind, stroke, &picked)) return;
    ssHandlePickPokes(ctx, &picked);
    if (kind == 5)
      SSPasteSelection(ctx, 0);
    else
      ssRegisterSelection(ctx, 0);
    SetFlag(ctx, ctxflag::kDisplayWanted);
    return;
  }
  if (kind == 3) {
    // Extending leaves the current cell where it was, so repeated kind 3 picks keep working on the
    // same mark.
    extendOpenMark(ctx, cell, stroke, &picked);
    ssHandlePickPokes(ctx, &picked);
  } else if (kind == 2 || kind == 4) {
    if (kind == 2) {
      MarksKill(ctx);
    } else {
      // The cell that was current before the press has to be marked as well, or it would drop out
      // of the selection. With A1 current, a kind 4 pick on C3 marks A1 and C3 and makes C3
      // current.
      const SSRange before = cellRange(stroke->anchor);
      PutMark(ctx, &before);
    }
    picked = pickedRange(cell);
    // A kind 2 pick of one cell leaves no mark at all; the current cell alone is then the
    // selection.
    if (cell.row < 0 || cell.column < 0 || kind == 4) PutMark(ctx, &picked);
    // The current cell must be a real cell, so a header's -1 becomes 0: the header of column 4
    // makes row 0, column 4 current.
    w->currentCell = SSCoord{cell.row < 0 ? 0 : cell.row,
                             static_cast<int16_t>(cell.column < 0 ? 0 : cell.column), cell.sheet};
    ssHandlePickPokes(ctx, &picked);
  }
  // Forgets the point-mode anchor, so that a range pick in a later edit does not start from a cell
  // of an earlier one.
  ctx->pointMode.pickFlag = 0;
  redraw(ctx);
  if (kind == 5)
    SSPasteSelection(ctx, 0);
  else
    ssRegisterSelection(ctx, 0);
}

void DrawGridCursor(SSContext* ctx, int x, int y) {
  // During an edit the current cell must not follow the pointer; the pick at the release decides
  // what happens to the entry.
  if (EditIsOpen(ctx->edit)) return;
  SSWindowRec* w = ctx->curWin;
  // Starting at -1 makes the test below reject a point for which no coordinate is stored.
  int16_t row = -1, column = -1;
  XYtoCoordinate(ctx, x, y, &row, &column);
  if (row < 0 || column < 0 || row >= w->numScrRows || column >= w->numScrCols) return;
  const int32_t sheetRow = w->scrRowSheetRow[row];
  const int16_t sheetCol = w->scrColSheetCol[column];
  // A screen row or column without a sheet index holds a negative value and cannot become current.
  if (sheetRow < 0 || sheetCol < 0) return;
  // The highlight is removed before the current cell moves, and only if it will move.
  if (sheetRow != w->currentCell.row || sheetCol != w->currentCell.column)
    ssUnHighlightCursorDescs(ctx, -1);
  w->currentCell.row = sheetRow;
  w->currentCell.column = sheetCol;
  DrawOpen(ctx);
}

// Tries an object first, then a column or row border, then a cell. The result is 1 when an object
// or a cell took the click; opened is set only when an object was opened for editing.
int SSHandleDoubleClickEvent(SSContext* ctx, int x, int y, int* opened) {
  *opened = 0;
  SSStrokeState& stroke = ctx->ui.stroke;
  const int sheet = ctx->curWin->currentCell.sheet;
  if (SSObject* object = IsGraphicObjHotSpot(ctx, x, y, &stroke)) {
    SSDeselectUnMarkAllObjs(ctx, sheet);
    // A button object counts as handled without being opened, and this is decided before the lock
    // tests.
    if (object->type == objtype::kButton) return 1;
    if (object->flags & objflag::kLocked) {
      SSStatusMessage(ctx, XLT("Chart is protected"));
      return 0;
    }
    if (isSheetLocked(ctx, sheet)) {
      SSStatusMessage(ctx, XLT("Sheet is locked."));
      return 0;
    }
    ssDoOpenInsetObject(ctx, object, 0);
    *opened = 1;
    return 1;
  }
  SSResetPointer(ctx);
  // is_hotspot has to run first, as hotKind is read from the stroke passed to it. Kind 1 is a
  // column border and kind 2 a row border.
  if (is_hotspot(ctx, x, y, &stroke) && (stroke.hotKind == 1 || stroke.hotKind == 2)) {
    if (isSheetLocked(ctx, sheet)) {
      SSStatusMessage(ctx, XLT("Sheet is locked."));
      return 0;
    }
    if (stroke.hotKind == 1)
      ssSetBestColWidth(ctx, ssGetEditCol(ctx, x, y));
    else
      ssSetBestRowHeight(ctx, ssGetEditRow(ctx, x, y));
  }
  SSCoord cell{};
  if (ssRegionCell(ctx, XYtoRgnWithTitle(ctx, x, y), &cell) && cell.row >= 0 && cell.column >= 0) {
    SSCellMacro(ctx, cell.column, cell.row, sheet);
    return 1;
  }
  return 0;
}

// Two quick presses make a double click only if both hit the same thing, compared with the stored
// press target. A press on B2 followed by one on C2 gives 0, however short the time between them.
int isEventValidForDoubleClick(SSContext* ctx, int x, int y, SSStrokeState* stroke) {
  const SSPressTarget& t = ctx->ui.drag.pressTarget;
  if (t.kind == presstarget::kNone) return 0;
  // An object under the pointer settles the matter; the border or cell beneath it is not
  // considered.
  if (SSObject* object = IsGraphicObjHotSpot(ctx, x, y, stroke))
    return t.kind == presstarget::kObject && t.object == object ? 1 : 0;
  // The border test works on a copy, so what it writes does not reach the stroke that is about to
  // start.
  SSStrokeState probe = *stroke;
  if (is_hotspot(ctx, x, y, &probe)) {
    if (probe.hotKind == 1)
      return t.kind == presstarget::kColumnBorder && t.value == ssGetEditCol(ctx, x, y) ? 1 : 0;
    if (probe.hotKind == 2)
      return t.kind == presstarget::kRowBorder && t.value == ssGetEditRow(ctx, x, y) ? 1 : 0;
  }
  // A hot spot of another kind ends up here and is compared as a cell; headers never match.
  SSCoord cell{};
  if (!ssRegionCell(ctx, XYtoRgnWithTitle(ctx, x, y), &cell) || cell.row < 0 || cell.column < 0)
    return 0;
  return t.kind == presstarget::kCell && t.value == cell.row && t.column == cell.column &&
                 t.sheet == cell.sheet
             ? 1
             : 0;
}

void LoadPick(SSContext* ctx, int column, int row, int type) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  // Screen indexes are checked and translated to sheet indexes; grid coordinates are used as
  // given. With type 1, screen column 2 showing sheet column 5 yields the reference to column 5
  // followed by "..".
  if (type < 2) {
    if (column < 0 || column >= w->numScrCols || row < 0 || row >= w->numScrRows) return;
    column = w->scrColSheetCol[column];
    row = w->scrRowSheetRow[row];
  }
  const SSCoord cell{row, static_cast<int16_t>(column), w->currentCell.sheet};
  std::string text = getstrcord(ctx, cell);
  if (type == 1 || type == 3) text += "..";
  // Both editors receive the same text, so the edit line and the in-cell editor stay in step.
  LoadEditLine(ctx, EditLineOf(w), text.c_str());
  LoadEditLine(ctx, &w->inCellEditor, text.c_str());
}

}  // namespace gridwork
