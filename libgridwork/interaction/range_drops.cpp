// The drop of the range object (range_objects.h): the outline's place gives
// the target range of the source's size, and the cells are moved there (a
// paste of a cut, which adjusts the references) or copied. The cells become
// the copy or cut source only here, once a drop will paste them, so a press
// or a drop that changes nothing keeps what the user copied. A drop that
// the grid's edge would cut is refused rather than losing the cells past it.
#include <string>

#include "display/formats/range_state.h"
#include "display/paint/area_regen.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/selection_highlight.h"
#include "display/range_objects.h"
#include "display/sheet_locks.h"
#include "display/window_regions.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/range_lists.h"
#include "host/selection.h"
#include "interaction/dialog_pokes.h"
#include "interaction/drag_modes.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "restructure/copy_paste.h"
#include "restructure/transfers.h"

namespace gridwork {
namespace {

constexpr int kSelectionChanged = 10301;

bool sameRange(const SSRange& a, const SSRange& b) {
  return a.firstRow == b.firstRow && a.lastRow == b.lastRow && a.firstColumn == b.firstColumn &&
         a.lastColumn == b.lastColumn && a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet;
}

// The protection of the cells the text names (no message shown).
bool protectedText(SSContext* ctx, const std::string& text) {
  SSRangeList* list = ssConRngStr(ctx, text.c_str());
  int32_t protection = 0, mixed = 0;
  const int guarded =
      list != nullptr ? GetRangeProtection(ctx, list, &protection, &mixed, 0, 0) : 0;
  ssFreeRngList(ctx, list);
  return guarded != 0;
}

// The outline still on screen is erased in the style it was drawn in.
void eraseOutline(SSContext* ctx, const SSRect& r) {
  SSSetWinClip(ctx, ctx->screen.xorGC);
  ssDrawFinalDragOutline(ctx, SSRect{r.x, r.y, r.width - 1, r.height - 1});
  SSResetGCClip(ctx, ctx->screen.xorGC);
}

void finishAt(SSContext* ctx, const SSRange& target) {
  SSWindowRec* w = ctx->curWin;
  w->currentCell.row = target.firstRow;
  w->currentCell.column = target.firstColumn;
  SetWinFlag(w, SSWinFlag::kCurrentCellMoved);
  SetWinFlag(w, SSWinFlag::kEditLineRefresh);
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

// Makes the source the document's copy (mode 1) or cut (mode 2) source.
void noteSource(SSContext* ctx, const SSRange& source, int16_t mode) {
  ssForgetCopiedData(ctx);
  ctx->docGlobals->clipRange = source;
  ctx->docGlobals->clipState = mode;
}

}  // namespace

int HasRngObjMoved(SSContext* ctx, const SSObject* orig, const SSObject* o) {
  const int32_t t = SSypointtopix(ctx, 6);
  const int32_t dx = o->dragRect.x - orig->dragRect.x, dy = o->dragRect.y - orig->dragRect.y;
  return dx >= t || -dx >= t || dy >= t || -dy >= t ? 1 : 0;
}

int SSMoveObjRngDesc(SSContext* ctx, SSObject* orig, SSObject* o) {
  const SSRange& source = orig->anchor;
  SSCvtScreenRectToRng(ctx, &o->dragRect, &o->anchor);
  if (!HasRngObjMoved(ctx, orig, o)) {
    o->anchor = source;
    return 0;
  }
  if (sameRange(o->anchor, source)) return 0;
  const int32_t lastRow = o->anchor.firstRow + (source.lastRow - source.firstRow);
  const int32_t lastColumn = o->anchor.firstColumn + (source.lastColumn - source.firstColumn);
  if (lastRow > kMaxRow || lastColumn > kMaxColumn) {
    // Cut at the edge, the cells past it would be lost.
    bellmsg(ctx, kMsgOffGrid);
    o->anchor = source;
    return 0;
  }
  o->anchor.lastRow = lastRow;
  o->anchor.lastColumn = static_cast<int16_t>(lastColumn);
  return 1;
}

namespace {

// The target of the drop in o's anchor, when the cells may go there: a drop
// where the drag began keeps the marks (and the user's copy), a locked
// target is refused with the lock's error.
bool takeTarget(SSContext* ctx, SSObject* orig, SSObject* o) {
  const SSRange source = orig->anchor;
  if (!SSMoveObjRngDesc(ctx, orig, o)) {
    PutMark(ctx, &source);
    return false;
  }
  if (ssCheckRngForSheetLock(ctx, &o->anchor)) {
    ssThrowSheetLockError(ctx, -1);
    return false;
  }
  return true;
}

}  // namespace

int SSDragCopyRngObj(SSContext* ctx, SSObject* orig, SSObject* o) {
  const SSRange source = orig->anchor;
  if (!takeTarget(ctx, orig, o)) return 0;
  const SSRange target = o->anchor;
  const std::string text = getrngstr(ctx, target);
  if (protectedText(ctx, text)) {
    bellmsg(ctx, kMsgTargetProtected);
    return 0;
  }
  noteSource(ctx, source, copymode::kCopy);
  UndoStart(ctx, SSUndoKind::kPasteCopy);
  MultiPaste(ctx, &target, 0, 0);
  SSRange parsed{};
  if (PrsRange(ctx, text.c_str(), &parsed)) {
    o->anchor = parsed;
    PutMark(ctx, &parsed);
    o->flags |= objflag::kSelected;
  } else if (PrsCell(ctx, text.c_str(), &parsed)) {
    o->flags |= objflag::kSelected;
  }
  finishAt(ctx, target);
  UndoEnd(ctx);
  return 1;
}

int SSDragMoveRngObj(SSContext* ctx, SSObject* orig, SSObject* o) {
  const SSRange source = orig->anchor;
  if (!takeTarget(ctx, orig, o)) return 0;
  const SSRange target = o->anchor;
  char text[256] = "";
  getfullrngstr(ctx, text, sizeof text, target);
  if (protectedText(ctx, text)) {
    bellmsg(ctx, kMsgTargetProtected);
    return 0;
  }
  noteSource(ctx, source, copymode::kCut);
  ssRegisterSelection(ctx, WqXA_CLIPBOARD);
  int pasted = 0;
  XferPaste(ctx, text, ctx->docGlobals->clipState, 0, 0, &pasted);
  ssPokeDialogs(ctx, kSelectionChanged, text);
  SSRange parsed{};
  if (PrsRange(ctx, text, &parsed)) {
    o->anchor = parsed;
    PutMark(ctx, &parsed);
  }
  SSTouchRng(ctx, &target);
  finishAt(ctx, target);
  return 1;
}

int ssHandleDragDrop(SSContext* ctx, SSObject* orig, SSObject* o, int handle) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr || orig == nullptr || o == nullptr) return 0;
  const SSRect n = o->dragRect, old = orig->dragRect;
  eraseOutline(ctx, n);
  RmvLiftMarks(ctx);
  if (n.x == old.x && n.y == old.y) return 0;
  o->rect.x += n.x - old.x;
  o->rect.y += n.y - old.y;
  o->rect.width = n.width;
  o->rect.height = n.height;
  DrawOpen(ctx);
  clear_block(ctx, n.x, n.y, n.width, n.height);
  RegenKey(ctx, n.x, n.y, n.width, n.height);
  if (!IsPtInCurWin(ctx, n.x, n.y)) return 0;
  return handle == 1 ? SSDragMoveRngObj(ctx, orig, o) : SSDragCopyRngObj(ctx, orig, o);
}

}  // namespace gridwork
