// The object layout as the window needs it. Laying objects out, their
// drawn and selection marks, the range object and the cursor test are least
// bodies that the sheet objects work completes: no sheet has objects on
// screen yet, so nothing is laid out, selected, marked or covered.
#include "objects/object_screen.h"

#include "display/paint/drawing_contexts.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/display_context.h"

namespace gridwork {

void ssReFormatGrObjs(SSContext*, SSView*) {}

void SSClearAllObjMarks(SSContext*, int) {}

void SSClipRectToWin(SSContext* ctx, SSRect* rect) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || !rect) return;
  if (rect->x < w->gridLeft) rect->width -= w->gridLeft - rect->x, rect->x = w->gridLeft;
  if (rect->y < w->gridTop) rect->height -= w->gridTop - rect->y, rect->y = w->gridTop;
}

void SSFormatGrObjs(SSContext*) {}
void SSUpdateObjBounds(SSContext*) {}
// No object is printable yet: nothing extends a print area.
void CompGrObjBounds(SSContext*, int32_t* lastRow, int32_t* lastColumn, int, int) {
  *lastRow = *lastColumn = -1;
}
int NumOfSelectedObjs(SSContext*) { return 0; }
void SSUnSelectAllObjs(SSContext*) {}
void SSMarkAllObjs(SSContext*, int) {}
void ssDispObjsStatusLine(SSContext*) {}
void SSInitRangeObj(SSContext*) {}
int OpenCellIsUnderObjects(SSContext*) { return 0; }
void ssForgetObjectsOnScreen(SSContext*, int) {}
void ssSetDocObjsReFormat(SSContext*) {}
void ssSetObjRngReFormat(SSContext*, const SSRange*, int) {}

void SSResetGC(SSContext* ctx) {
  ResetXORMode(ctx);
  SSResetColors(ctx);
}

// Until objects are drawn and opened no object hears of other documents, is
// selected or sized.
void SSHandleACDocMod(SSContext*, const char*) {}
void SSHandleACTerm(SSContext*, const void*) {}
void SSHandleACOpen(SSContext*, const void*) {}
void SSDeselectUnMarkAllObjs(SSContext*, int) {}
void SSHideDeleteObj(SSContext*, SSObject*, int) {}
void ssReComputeObjectSizes(SSContext*) {}

}  // namespace gridwork
