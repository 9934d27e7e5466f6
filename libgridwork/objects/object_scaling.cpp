// What a drag changed of an object (its place, its size), the object's
// measures for the view it is shown in (charts laid out again through their
// macro), whether it may be scaled for a print view, and whether it prints.
#include <cstring>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_printing.h"
#include "objects/sheet_object.h"
#include "views/view_spans.h"

namespace gridwork {

// Compares an object's record before and after a drag, measures it in mils and answers two
// questions about printing. The comparisons read only the rectangles, so a resize makes both
// return 1 while a plain move makes only the first do so. SSScaleObj takes the size from the
// rectangle or the anchors, passes it to a macro for a chart and stores it in the record. The last
// two functions leave the object unchanged.
int WasGraphicObjMoved(SSContext*, const SSObject* before, const SSObject* after) {
  const SSRect &a = before->rect, &b = after->rect;
  return a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height ? 1 : 0;
}

int WasGraphicObjScaled(SSContext*, const SSObject* before, const SSObject* after) {
  return before->rect.width != after->rect.width || before->rect.height != after->rect.height ? 1
                                                                                              : 0;
}

void SSScaleObj(SSContext* ctx, SSObject* o) {
  int32_t width = o->rect.width, height = o->rect.height;
  const int zoom = ctx->docGlobals ? ctx->docGlobals->zoom : 100;
  // A chart at 100 % zoom is measured by its stored rectangle; other types, and a chart at another
  // zoom, are measured again from the anchor cells and corner offsets.
  if (o->type != objtype::kChart || zoom != 100) {
    SSRect r{};
    ssGetTrueObjPos(ctx, ssWindowViewPtr(ctx), &o->anchor, o->topXOff, o->topYOff, o->botXOff,
                    o->botYOff, &r);
    width = r.width;
    height = r.height;
  }
  const int32_t mx = SSxpixtomil(ctx, width), my = SSypixtomil(ctx, height);
  if (o->type == objtype::kChart) {
    SetCurSSTask(ctx);
    MoxData args[5] = {WqMakeIntData(o->childTaskId),
                       WqMakeStrData(static_cast<int32_t>(std::strlen(o->name)), o->name),
                       WqMakeIntData(o->openState), WqMakeIntData(mx), WqMakeIntData(my)};
    MoxData result = 0;
    const int32_t code =
        MoxCallByName("ss_update_chart$", &result, 5, args[0], args[1], args[2], args[3], args[4]);
    // A failing macro leaves kRedraw as it was. The arguments and a non-zero result are freed on
    // both paths, so an early return here would leak them.
    if (code != 0)
      ssShowMacroError(ctx, code, result);
    else
      o->flags |= objflag::kRedraw;
    for (MoxData a : args) WqFreeData(a);
    if (result != 0) WqFreeData(result);
    o->sourceSize[0] = mx;
    o->sourceSize[1] = my;
  }
  o->displaySize[0] = mx;
  o->displaySize[1] = my;
}

int ssIsObjScalable(SSContext* ctx, const SSObject* o, SSView* printView) {
  if (printView == nullptr) return 1;
  int16_t rows = 0, columns = 0;
  int32_t* rowSpans = nullptr;
  int32_t* colSpans = nullptr;
  vpairs_info(ctx, printView, 0, &rows, &rowSpans);
  vpairs_info(ctx, printView, 1, &columns, &colSpans);
  if (rows == 0 || columns == 0) return 0;
  // Each span is a pair of first and last index, so with 3 row spans the last pair is entries 4
  // and 5. The anchor must lie wholly inside the last span of both axes.
  const int32_t* r = rowSpans + 2 * (rows - 1);
  const int32_t* c = colSpans + 2 * (columns - 1);
  const SSRange& a = o->anchor;
  return a.firstRow >= r[0] && a.lastRow <= r[1] && a.firstColumn >= c[0] && a.lastColumn <= c[1]
             ? 1
             : 0;
}

int ssObjIsPrintAble(SSContext*, SSObject* object, int type) {
  if (type == objtype::kButton || type == objtype::kAudio) return 0;
  // Without an object the type alone decides, so a caller can ask before one exists.
  if (object == nullptr) return 1;
  if (!(object->flags & objflag::kPrint)) return 0;
  return (object->flags & (objflag::kIncomplete | objflag::kHidden)) ? 0 : 1;
}

}  // namespace gridwork
