// Arming the range object from the selection and the checks at the press on
// its outline (range_objects.h). The range object never joins a sheet's
// object list: it is the context's own record.
#include "display/range_objects.h"

#include <string>

#include "display/formats/range_state.h"
#include "display/sheet_locks.h"
#include "formula/compiler/ref_text.h"
#include "formula/range_lists.h"
#include "host/memory.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "state/stroke_state.h"
#include "views/view_spans.h"

namespace gridwork {

SSObject* ssRangeObject(SSContext* ctx) {
  SSDragState& d = ctx->ui.drag;
  if (d.rangeObject == nullptr) {
    d.rangeObject = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSObject)));
    if (d.rangeObject != nullptr) {
      d.rangeObject->type = objtype::kRangeObject;
      d.rangeObject->childTaskId = -1;
    }
  }
  return d.rangeObject;
}

void SSLoadRangeObj(SSContext* ctx, SSObject* o) {
  SSWindowRec* w = ctx->curWin;
  o->flags |= objflag::kAtCell;
  o->type = objtype::kRangeObject;
  o->topXOff = o->topYOff = 0.0;
  o->botXOff = o->botYOff = 1.0;
  SSView* view = ssWindowViewPtr(ctx);
  // A window not laid out yet (a document being opened) has no outline on
  // screen; the next repaint of its selection arms it again.
  if (w == nullptr || view == nullptr || w->numScrRows <= 0) return;
  SSRect doc{};
  ssGetObjDocPos(ctx, view, &o->anchor, 0.0, 0.0, 1.0, 1.0, &doc);
  o->rect = doc;
  ssObjDocToScreenPos(ctx, w, &doc, &w->rangeOutline);
}

int SSInitRangeObj(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  SSObject* o = ctx->ui.drag.rangeObject;
  if (o != nullptr) o->flags &= ~objflag::kSelected;
  if (!SSdragCopyPaste || w == nullptr) return 0;
  const int marks = InfoMarks(ctx, 0);
  if (marks > 1) return 0;
  SSRange range{};
  if (marks == 1) {
    if (CoordInMark(ctx, &w->currentCell) == 0) return 0;
    // Whole rows or columns have no outline on the grid to take hold of.
    if (GetMark(ctx, 0, 0, &range) != 0 || MarkType(ctx, 0) != 1) return 0;
  } else {
    CoordToRng(ctx, &w->currentCell, &range);
  }
  o = ssRangeObject(ctx);
  if (o == nullptr) return 0;
  o->flags |= objflag::kSelected;
  o->anchor = range;
  SSLoadRangeObj(ctx, o);
  return 1;
}

void SSCreateObjFromCurSelection(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  SSRange block{};
  if (GetMark(ctx, 1, 0, &block) != 0) {
    if (SSObject* o = ssRangeObject(ctx)) CoordToRng(ctx, &w->currentCell, &o->anchor);
  }
  SSInitRangeObj(ctx);
}

int SSStartDragMoveRngObj(SSContext* ctx, SSObject* o) {
  if (ssCheckRngForSheetLock(ctx, &o->anchor)) return 0;
  const std::string text = getrngstr(ctx, o->anchor);
  SSRangeList* list = ssConRngStr(ctx, text.c_str());
  int32_t protection = 0, mixed = 0;
  const int guarded =
      list != nullptr ? GetRangeProtection(ctx, list, &protection, &mixed, 0, 0) : 0;
  ssFreeRngList(ctx, list);
  // The cells become the cut source only when they are dropped elsewhere:
  // a press alone keeps what the user copied.
  return guarded != 0 ? 0 : 1;
}

}  // namespace gridwork
