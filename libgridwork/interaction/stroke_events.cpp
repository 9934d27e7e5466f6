// The stroke state machine (stroke_events.h). Stroke mode 0 builds the
// selection as the pointer moves: a press (or the press a cell stroke
// replays at its first motion) makes the first mark, every motion rewrites
// it at the stroke's mark position, the release registers the primary
// selection. While a cell is open the same strokes pick references for
// point mode instead.
#include "interaction/stroke_events.h"

#include <X11/Xlib.h>

#include <cstring>

#include "display/formats/range_state.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/selection_highlight.h"
#include "display/pointer_shapes.h"
#include "display/screen_regions.h"
#include "display/sheet_locks.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/ref_text.h"
#include "formula/range_lists.h"
#include "host/texts.h"
#include "interaction/arrow_keys.h"
#include "interaction/drag_modes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/point_mode.h"
#include "interaction/pointer_hotspots.h"
#include "interaction/timed_activities.h"
#include "interaction/work_picks.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_hits.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "state/stroke_state.h"

namespace gridwork {

namespace {

bool editing(const SSContext* ctx) { return EditIsOpen(ctx->edit); }

// Stroke state keeps a cell as column, row, sheet, while SSCoord starts with the row. Convert
// through this pair of functions instead of copying fields in order.
void setCell(int32_t* t, const SSCoord& c) { t[0] = c.column, t[1] = c.row, t[2] = c.sheet; }
SSCoord cellOf(const int32_t* t) {
  return SSCoord{t[1], static_cast<int16_t>(t[0]), static_cast<int16_t>(t[2])};
}

SSRange cellRange(const SSCoord& c) {
  return SSRange{c.row, c.row, c.column, c.sheet, c.column, c.sheet};
}

void redraw(SSContext* ctx) {
  DspMarked(ctx);
  DrawOpen(ctx);
}

// The range a select or add stroke makes of its point.
SSRange pointRange(SSContext* ctx, const SSCoord& p) {
  // Both indexes negative means the corner button. With that button switched off the point falls
  // back to the first scrollable cell instead of the whole sheet.
  if (p.row < 0 && p.column < 0) {
    if (SSSelectCornerButtonOff) return cellRange(strokes::FirstScrollableCell(ctx));
    return SSRange{0, kMaxRow, -1, p.sheet, kMaxColumn, p.sheet};
  }
  // A header keeps its -1 as the start: row 4 with column -1 becomes row 4, columns -1 to
  // kMaxColumn, which is the form of a whole-row mark.
  SSRange r = cellRange(p);
  if (p.column < 0) r.lastColumn = kMaxColumn;
  if (p.row < 0) r.lastRow = kMaxRow;
  return r;
}

void makeCurrent(SSContext* ctx, const SSCoord& p) {
  // Header indexes of -1 become 0, so the current cell is a real cell even when a whole row or
  // column was pressed.
  ctx->curWin->currentCell =
      SSCoord{p.row < 0 ? 0 : p.row, static_cast<int16_t>(p.column < 0 ? 0 : p.column), p.sheet};
}

// The screen column (row) of a region mapped to the sheet, limited to the
// last screen column (row); -1 for a header.
void regionCell(SSContext* ctx, int region, int32_t* column, int32_t* row) {
  // Works in two stages, region to screen index and then screen index to sheet index through the
  // window's tables. The limits keep the table lookups in range.
  const SSWindowRec* w = ctx->curWin;
  int c = -1, r = -1;
  RgnToCoord(ctx, region, &c, &r);
  if (c >= w->numScrCols) c = w->numScrCols - 1;
  if (r >= w->numScrRows) r = w->numScrRows - 1;
  *column = c < 0 ? -1 : w->scrColSheetCol[c];
  *row = r < 0 ? -1 : w->scrRowSheetRow[r];
}

// A nonzero result means point mode took the range as a reference; pointPress closes the open cell
// otherwise.
int offerToPointMode(SSContext* ctx, const SSRange& r) {
  return SSHandlePointMode(ctx, r.firstSheet, r.firstRow, r.firstColumn, r.lastRow, r.lastColumn);
}

// A drag mode's step (modes 1 to 4).
void dragModeStep(SSContext* ctx, int x, int y, SSStrokeState* s) {
  int locked = 0;
  switch (ctx->screen.strokeMode) {
    case strokemode::kRowHeight:
    case strokemode::kColumnWidth:
      if (ctx->screen.strokeMode == strokemode::kRowHeight)
        SSHandleRowHeightMode(ctx, x, y, s->pressEvent, s->releaseEvent, s, &locked);
      else
        SSHandleColWidthMode(ctx, x, y, s->pressEvent, s->releaseEvent, s, &locked);
      // The release ends the mode and drops the warning, which also finishes a drag that
      // refuseDrag turned down at the press.
      if (s->releaseEvent) {
        ctx->screen.strokeMode = strokemode::kNone;
        ctx->screen.statusWarning = 0;
      }
      break;
    case strokemode::kObject: {
      SSObject* object = ctx->ui.drag.hotObject;
      SSHandleGraphicObjMode(ctx, object, x, y, s->pressEvent, s->releaseEvent, s);
      // For a range object the mode ends here and the lock flag that a refused press may have set
      // is taken off again. For other objects this function leaves the mode as the handler left
      // it.
      if (s->releaseEvent && object && object->type == objtype::kRangeObject) {
        object->flags &= ~objflag::kLocked;
        ctx->screen.strokeMode = strokemode::kNone;
        ctx->screen.statusWarning = 0;
        SetFlag(ctx, ctxflag::kDisplayWanted);
        SetWinFlag(ctx->curWin, SSWinFlag::kMarksRedisplay);
      }
      break;
    }
    default:
      SSHandleStrokeSelectMode(ctx, x, y, s->pressEvent, s->releaseEvent, s);
      break;
  }
}

void refuseDrag(SSContext* ctx, const char* text) {
  SSStatusMessage(ctx, XLT(text));
  ctx->screen.statusWarning = 1;
}

// A press on a hot spot in mode 0 chooses the drag mode.
void hotSpotPress(SSContext* ctx, int y, SSStrokeState* s) {
  int locked = 0;
  SSPressTarget& target = ctx->ui.drag.pressTarget;
  if (s->hotKind == 1) {
    // A zero result means no drag began: the mode stays unchanged and the press has no further
    // effect here.
    if (!SSHandleColWidthMode(ctx, s->hotX, y, 1, 0, s, &locked)) return;
    // Set even when the sheet is locked, so that the following motions and the release still go to
    // dragModeStep and do not start a selection.
    ctx->screen.strokeMode = strokemode::kColumnWidth;
    if (locked)
      refuseDrag(ctx, "Cannot drag any column, sheet is locked");
    else
      target =
          SSPressTarget{presstarget::kColumnBorder, ssGetEditCol(ctx, s->hotX, y), 0, 0, nullptr};
    return;
  }
  if (s->hotKind == 2) {
    if (!SSHandleRowHeightMode(ctx, s->hotX, s->hotY, 1, 0, s, &locked)) return;
    ctx->screen.strokeMode = strokemode::kRowHeight;
    if (locked)
      refuseDrag(ctx, "Cannot drag any row, sheet is locked");
    else
      target = SSPressTarget{presstarget::kRowBorder, ssGetEditRow(ctx, s->hotX, s->hotY), 0, 0,
                             nullptr};
    return;
  }
  SSObject* object = ctx->ui.drag.hotObject;
  if (!object) return;
  if (object->type == objtype::kRangeObject) {
    // The tests run in order and the first that applies supplies the message, so a locked sheet is
    // reported ahead of protected cells or array output.
    const char* refusal = nullptr;
    if (ssCheckRngForSheetLock(ctx, &object->anchor))
      refusal = "Cannot drag & drop, sheet is locked!";
    else if (RngContainsProtectedCells(ctx, &object->anchor))
      refusal = "Cannot drag & drop, range contains protected cells!";
    else if (RangeContainsArrayOutput(ctx, &object->anchor))
      refusal = "Cannot drag & drop, range contains part of output from array formula(s)";
    if (refusal) {
      object->flags |= objflag::kLocked;
      refuseDrag(ctx, refusal);
      // Object mode is entered without calling the drag handler for this press. The release then
      // reaches dragModeStep, which clears kLocked, the mode and the warning.
      ctx->screen.strokeMode = strokemode::kObject;
      return;
    }
  }
  if (SSHandleGraphicObjMode(ctx, object, s->hotX, s->hotY, 1, 0, s)) {
    ctx->screen.strokeMode = strokemode::kObject;
    target = SSPressTarget{presstarget::kObject, 0, 0, 0, object};
  }
}

// A press of a selection stroke while no cell is open.
void selectionPress(SSContext* ctx, SSStrokeState* s) {
  SSCoord p = cellOf(s->start);
  SSRange r{};
  switch (s->strokeKind) {
    case strokekind::kExtend: {
      if (SSSelectCornerButtonOff && p.row < 0 && p.column < 0)
        p.row = strokes::FirstScrollableCell(ctx).row;
      SSMarkCornerInfo info{};
      getMarkWithOpenCell(ctx, &s->anchor, &info);
      extendMarkWithStrokePoint(ctx, &p, &info, &s->anchor, &r);
      // The stroke now starts at the anchor of the extended mark, not at the pressed cell, so
      // later motions stretch the range from that anchor.
      setCell(s->start, s->anchor);
      ssPutMarkAt(ctx, info.mark, &r);
      redraw(ctx);
      s->range = r;
      // A negative info.mark made ssPutMarkAt append, so the stroke's mark is the last one: with
      // three marks before, the count is 4 and the position 3.
      s->markPos = info.mark >= 0 ? info.mark : NthMark(ctx, 0, 0) - 1;
      return;
    }
    case strokekind::kSelect:
      // Emptying the list first is what makes position 0 right for the new mark; the old marks
      // remain as the saved list.
      MarksKill(ctx);
      r = pointRange(ctx, p);
      PutMark(ctx, &r);
      makeCurrent(ctx, p);
      s->range = r;
      s->markPos = 0;
      redraw(ctx);
      return;
    case strokekind::kAdd: {
      // The anchor cell is added ahead of the pressed point so that it stays selected; PutMark
      // drops it when a mark already covers it.
      const SSRange before = cellRange(s->anchor);
      PutMark(ctx, &before);
      r = pointRange(ctx, p);
      PutMark(ctx, &r);
      makeCurrent(ctx, p);
      s->range = r;
      s->markPos = NthMark(ctx, 0, 0) - 1;
      redraw(ctx);
      return;
    }
    default:
      return;
  }
}

// A press while a cell is open: the cell is offered to point mode.
void pointPress(SSContext* ctx, SSStrokeState* s) {
  SSPointMode& p = ctx->pointMode;
  const SSCoord cell = cellOf(s->start);
  // Row and column headers give no reference while a cell is open, so such a press is ignored.
  if (cell.row < 0 || cell.column < 0) return;
  SSRange r = cellRange(cell);
  if (s->strokeKind == strokekind::kExtend) {
    // Extending needs a point range already on display. Without one, the pressed cell becomes the
    // anchor and the range is that cell alone.
    if (p.on && p.shown) {
      extendMarkWithStrokePoint(ctx, &cell, nullptr, &p.cell, &r);
      setCell(s->start, p.cell);
    } else {
      p.cell = cell;
    }
  } else if (s->strokeKind != strokekind::kSelect && s->strokeKind != strokekind::kAdd) {
    return;
  }
  if (offerToPointMode(ctx, r)) {
    p.shown = 1;
    if (s->strokeKind != strokekind::kExtend) p.cell = cell;
    s->range = r;
    // The picked range lives in point mode, not in the mark list, so there is no mark position to
    // rewrite.
    s->markPos = -1;
    if (s->strokeKind == strokekind::kExtend)
      redraw(ctx);
    else
      DspMarked(ctx);
    return;
  }
  // Point mode declined the cell, so the open edit has to be closed first. A result of 0 means it
  // stayed open, and then the selection and current cell must not move.
  if (AutoClose(ctx, EditingEditor(ctx)) == 0) return;
  p.shown = 0;
  // After closing the edit, a plain select moves to the pressed cell; an extend or add press
  // merely redraws.
  if (s->strokeKind == strokekind::kSelect) {
    MarksKill(ctx);
    makeCurrent(ctx, cell);
  }
  redraw(ctx);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

void pressStep(SSContext* ctx, int region, SSStrokeState* s) {
  SSWindowRec* w = ctx->curWin;
  s->exposureSeen = 0;
  // With no cell open, a point range still on display is a leftover of an earlier edit and is
  // taken off the screen before the new stroke.
  if (!editing(ctx) && ctx->pointMode.shown) {
    ctx->pointMode.shown = 0;
    DspMarked(ctx);
  }
  if (region < 0) return;
  s->startRegion = s->curRegion = region;
  int left = 0, height = 0, width = 0, top = 0;
  // The outputs come in the order left, height, width, top, but bound holds the x limits in 0 and
  // 1 and the y limits in 2 and 3. motionStep compares the pointer with width and height directly,
  // as the far edges.
  GetScrollBound(ctx, &left, &height, &width, &top);
  s->bound[0] = left, s->bound[1] = width, s->bound[2] = top, s->bound[3] = height;
  s->hScrollOk = s->vScrollOk = 1;
  regionCell(ctx, region, &s->start[0], &s->start[1]);
  s->start[2] = w->currentCell.sheet;
  // A stroke begun on a row header has column -1 and selects whole rows, so it must not scroll
  // sideways; its left limit moves to 0. The next line does the same for column headers and
  // vertical scrolling.
  if (s->start[0] == -1) s->hScrollOk = 0, s->bound[0] = 0;
  if (s->start[1] == -1) s->vScrollOk = 0, s->bound[2] = w->colHdrTop;
  // Start and end agree until the pointer moves; releaseStep relies on this equality to tell a
  // pick from a stroke.
  std::memcpy(s->end, s->start, sizeof s->end);
  if (editing(ctx)) {
    pointPress(ctx, s);
    return;
  }
  ctx->pointMode.shown = 0;
  selectionPress(ctx, s);
}

void releaseStep(SSContext* ctx, int x, int y, int region, SSStrokeState* s) {
  s->repeatState = 0;
  ssSetTimers(ctx);
  if (!s->strokeActive) return;
  // A release outside the usable regions counts at the last region the stroke reached.
  if (region <= 0) region = s->curRegion;
  s->releaseEvent = 0;
  s->scrolling = 0;
  s->exposureSeen = 0;
  regionCell(ctx, region, &s->end[0], &s->end[1]);
  s->end[2] = ctx->curWin->currentCell.sheet;
  // A stroke along the column headers that ends at column -1 takes the first scrollable column, so
  // it ends on a real column.
  if (!s->vScrollOk && s->start[0] != -1 && s->end[0] == -1)
    s->end[0] = strokes::FirstScrollableCell(ctx).column;
  // Ending on the starting cell is a pick, not a drag, so the mark written by the press is not
  // rewritten here.
  if (s->end[0] == s->start[0] && s->end[1] == s->start[1]) {
    SSPickEvent(ctx, x, y, s->strokeKind, s);
    return;
  }
  ssRegisterSelection(ctx, 0);
  int32_t from[3], to[3];
  std::memcpy(from, s->start, sizeof from);
  std::memcpy(to, s->end, sizeof to);
  // Works on copies, so s->start and s->end keep the cells the pointer really touched.
  strokes::ApplyCornerRule(ctx, from, to);
  const SSCoord a = cellOf(from), b = cellOf(to);
  SSRange r{};
  extendMarkWithStrokePoint(ctx, &b, nullptr, &a, &r);
  if (!editing(ctx)) {
    s->range = r;
    // Writes the final range over the stroke's own mark; other marks of the selection are
    // untouched.
    ssPutMarkAt(ctx, s->markPos, &r);
    redraw(ctx);
    ssHandlePickPokes(ctx, &r);
    ssRegisterSelection(ctx, 0);
    return;
  }
  ctx->pointMode.shown = offerToPointMode(ctx, r) ? 1 : 0;
  DrawOpen(ctx);
  DspMarked(ctx);
}

void motionStep(SSContext* ctx, int x, int y, int region, SSStrokeState* s) {
  if (!s->strokeActive) return;
  // Within one region the range cannot change, except while scrolling, when a different cell may
  // have moved under the same region.
  if (region == s->curRegion && !s->scrolling) return;
  if (!s->outside) {
    // A direction in which scrolling is off does not count as beyond the bounds: a stroke on the
    // row headers may wander sideways freely.
    const bool beyond = (s->hScrollOk && (x < s->bound[0] || x > s->bound[1])) ||
                        (s->vScrollOk && (y < s->bound[2] || y > s->bound[3]));
    if (region < 0 || beyond) {
      // Pulls the point back to the nearest edge, so the range still follows the pointer: with x
      // limits 40 and 200, an x of 250 is looked up as 200.
      const int cy = y < s->bound[2] ? s->bound[2] : y > s->bound[3] ? s->bound[3] : y;
      const int cx = x < s->bound[0] ? s->bound[0] : x > s->bound[1] ? s->bound[1] : x;
      region = XYtoRgnWithTitle(ctx, cx, cy);
      s->curRegion = region;
    }
    if (region < 0) return;
  } else {
    // Once the pointer is outside, the lookup uses the clamped point kept in the stroke state, not
    // the event's own position.
    region = XYtoRgnWithTitle(ctx, s->clampX, s->clampY);
    if (region < 1) return;
  }
  int32_t column = -1, row = -1;
  regionCell(ctx, region, &column, &row);
  const SSCoord first = strokes::FirstScrollableCell(ctx);
  if (column == -1 && s->vScrollOk) column = first.column;
  if (row == -1 && s->hScrollOk) row = first.row;
  s->curRegion = region;
  s->end[0] = column, s->end[1] = row, s->end[2] = s->start[2];
  int32_t from[3], to[3];
  std::memcpy(from, s->start, sizeof from);
  std::memcpy(to, s->end, sizeof to);
  strokes::ApplyCornerRule(ctx, from, to);
  if (std::memcmp(from, to, sizeof from) == 0) return;
  const SSCoord a = cellOf(from), b = cellOf(to);
  SSRange r{};
  extendMarkWithStrokePoint(ctx, &b, nullptr, &a, &r);
  ctx->ui.drag.lastStrokeRange = r;
  if (editing(ctx)) {
    if (offerToPointMode(ctx, r)) ctx->pointMode.shown = 1;
  } else {
    // Rewriting one position instead of adding is what leaves a single mark after a drag across
    // many cells.
    ssPutMarkAt(ctx, s->markPos, &r);
    ctx->pointMode.shown = 0;
  }
  DspMarked(ctx);
}

}  // namespace

// Returns 1, after a bell message, when a cell is open, so a caller can use it as a guard and
// stop.
int EditCheck(SSContext* ctx) {
  if (!editing(ctx)) return 0;
  bellmsg(ctx, kMsgNotWhileEditing);
  return 1;
}

// Writes straight into the list without PutMark's containment test, since a growing or shrinking
// stroke must replace its mark whatever the others cover. It needs a current window; a position of
// -1 appends.
void ssPutMarkAt(SSContext* ctx, int position, const SSRange* range) {
  zWriteArray(ctx, static_cast<uint32_t>(ctx->curWin->selection), position, range);
  SetWinFlag(ctx->curWin, SSWinFlag::kMarksRedisplay);
}

int SSStrokeEvent(SSContext* ctx, int x, int y, SSStrokeState* s, const void* xEvent) {
  const int region = XYtoRgnWithTitle(ctx, x, y);
  const int32_t mode = ctx->screen.strokeMode;
  // Tested before anything else, so a drag in progress receives motions and releases that would
  // otherwise change the selection.
  if (mode >= strokemode::kRowHeight && mode <= strokemode::kNewObject) {
    dragModeStep(ctx, x, y, s);
    return 0;
  }
  if (s->pressEvent && s->hotKind != 0) {
    hotSpotPress(ctx, y, s);
    return 0;
  }
  bool stepped = false;
  // Scrolling has the first say: any result but kGoOn ends the handling of this event before a
  // press, release or motion step runs.
  if (strokes::ScrollPart(ctx, s, x, y, region, xEvent, false, &stepped) !=
      strokes::ScrollResult::kGoOn)
    return 0;
  // With neither flag set the event is a motion. Callers must therefore clear pressEvent after the
  // press, or each later motion would be taken as another press.
  if (s->pressEvent)
    pressStep(ctx, region, s);
  else if (s->releaseEvent)
    releaseStep(ctx, x, y, region, s);
  else
    motionStep(ctx, x, y, region, s);
  return 0;
}

int SSHandleXEventForStroke(SSContext* ctx, const void* xEvent, SSStrokeState* s) {
  const auto& ev = *static_cast<const XEvent*>(xEvent);
  // XEvent is a union, so these values are meaningful for button events; the motion case reads
  // ev.xmotion instead.
  const int x = ev.xbutton.x, y = ev.xbutton.y;
  SSWindowRec* w = ctx->curWin;
  switch (ev.type) {
    case ButtonPress: {
      // The low byte of an X state holds the modifier keys; the mask removes the mouse-button bits
      // above them.
      s->strokeKind = ss_button_state(ctx, ev.xbutton.state & 0xff, ev.xbutton.button);
      int corner = 0;
      // Presses on row and column headers start their stroke at once, whereas a press on a cell
      // waits for the first motion.
      if (PickOnRowColDesc(ctx, x, y, &corner)) {
        if (corner) {
          if (SSSelectCornerButtonOff) return 0;
          // The corner selects everything immediately and starts no stroke, so strokeActive is not
          // set.
          SSSelectEntireGrid(ctx);
          s->wholeGrid = 1;
          return 0;
        }
        is_hotspot(ctx, x, y, s);
        s->wholeGrid = 0;
        s->strokeActive = 1;
        s->pressEvent = 1;
        UnDrawOpen(ctx, 1);
        SSStrokeEvent(ctx, x, y, s, xEvent);
        s->pressEvent = 0;
      } else if (ctx->screen.strokeMode == strokemode::kNewObject ||
                 IsGraphicObjHotSpot(ctx, x, y, s)) {
        SSObject* object = ctx->ui.drag.hotObject;
        const int handle = ctx->screen.objectHandle;
        // For these two handles of the range object, protection is checked before the drag may
        // start. Other handles and objects go straight on.
        if (object && object == ctx->ui.drag.rangeObject && (handle == 1 || handle == 11)) {
          const std::string text = getrngstr(ctx, object->anchor);
          // The checks below take a range list, so the anchor goes through its text form to become
          // one. A null list passes as neither locked nor guarded.
          SSRangeList* list = ssConRngStr(ctx, text.c_str());
          const bool locked = list && ssCheckRngListForSheetLock(ctx, list);
          int32_t protection = 0, visibility = 0;
          const bool guarded =
              list && !locked && GetRangeProtection(ctx, list, &protection, &visibility, 0, 0) != 0;
          // Freed before the branch, so both the refusal and the normal path are covered; the
          // results were already kept in locked and guarded.
          ssFreeRngList(ctx, list);
          if (locked || guarded) {
            if (locked)
              ssThrowSheetLockError(ctx, object->anchor.firstSheet);
            else
              bellmsg(ctx, kMsgTargetProtected);
            SetFlag(ctx, ctxflag::kStrokeActive, false);
            return 0;
          }
        }
        // Kind 3 is neither a column nor a row border, so when no drag mode is on hotSpotPress
        // goes on to its object part.
        if (object) s->hotKind = 3;
        ctx->ui.drag.objPress[0] = x;
        ctx->ui.drag.objPress[1] = y;
        s->hotX = x, s->hotY = y;
        s->strokeActive = 1;
        s->pressEvent = 1;
        SSStrokeEvent(ctx, x, y, s, xEvent);
        s->pressEvent = 0;
        return 1;
      } else {
        SSCoord cell{};
        // A press on a cell just records its target here. The stroke begins when a motion arrives;
        // a press that hits no cell or a header leaves an empty target.
        if (ssRegionCell(ctx, XYtoRgnWithTitle(ctx, x, y), &cell) && cell.row >= 0 &&
            cell.column >= 0)
          ctx->ui.drag.pressTarget = SSPressTarget{presstarget::kCell, cell.row, cell.column,
                                                   w->currentCell.sheet, nullptr};
        else
          ctx->ui.drag.pressTarget = SSPressTarget{};
      }
      // Reached after header and cell presses. The object branch returns earlier, so pressing an
      // object does not deselect it here.
      SSDeselectUnMarkAllObjs(ctx, w->currentCell.sheet);
      return 0;
    }
    case ButtonRelease:
      s->strokeKind = ss_button_state(ctx, ev.xbutton.state & 0xff, ev.xbutton.button);
      SSResetPointer(ctx);
      s->releaseEvent = 1;
      SSStrokeEvent(ctx, x, y, s, xEvent);
      // Cleared after the event has been handled, because releaseStep returns early for a stroke
      // that is not active.
      s->strokeActive = 0;
      return 0;
    case MotionNotify:
      // The first motion of a cell stroke replays the saved press at its original position, so the
      // mark starts where the button went down and not where the pointer is now. The motion itself
      // is handled right after.
      if (!s->strokeActive) {
        XEvent press{};
        std::memcpy(&press, s->savedEvent, sizeof s->savedEvent);
        s->strokeActive = 1;
        s->pressEvent = 1;
        s->releaseEvent = 0;
        s->stepAllowed = 1;
        // The stroke kind comes from the saved press, so a modifier key pressed or let go since
        // then does not change it.
        s->strokeKind = ss_button_state(ctx, press.xbutton.state & 0xff, press.xbutton.button);
        SSStrokeEvent(ctx, press.xbutton.x, press.xbutton.y, s, &press);
        s->pressEvent = 0;
      }
      SSStrokeEvent(ctx, ev.xmotion.x, ev.xmotion.y, s, xEvent);
      return 0;
    default:
      return 0;
  }
}

}  // namespace gridwork
