// Counts of the objects placed on the sheets that the menu status asks:
// all objects, the selected charts of the current sheet, and whether
// exactly one selected object of a type exists. An object that is still
// being made (incomplete) or hidden is not counted as selected.
#include "objects/object_counts.h"

#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

bool Chosen(const SSObject* o, bool skipLocked) {
  return o && (o->flags & objflag::kSelected) &&
         !(o->flags & (objflag::kIncomplete | objflag::kHidden)) &&
         !(skipLocked && (o->flags & objflag::kLocked));
}

}  // namespace

int ssGetAllPlatesObjects(SSContext* ctx) {
  int total = 0;
  for (int sheet = 0; sheet <= ctx->docGlobals->highestSheet; ++sheet)
    total += ssGetNumObjs(ctx, sheet);
  return total;
}

int SSNumChartsSelected(SSContext* ctx, int skipLocked) {
  if (!ctx->curWin) return 0;
  const int sheet = ctx->curWin->currentCell.sheet;
  SSObject** list = ssGetObjList(ctx, sheet);
  int count = 0;
  for (int i = 0, n = ssGetNumObjs(ctx, sheet); list && i < n; ++i)
    if (list[i] && list[i]->type == objtype::kChart && Chosen(list[i], skipLocked != 0)) ++count;
  return count;
}

int ssExactlyOneObjSelected(SSContext* ctx, int type, int skipLocked) {
  int count = 0;
  for (int sheet = 0; sheet <= ctx->docGlobals->highestSheet; ++sheet) {
    SSObject** list = ssGetObjList(ctx, sheet);
    for (int i = 0, n = ssGetNumObjs(ctx, sheet); list && i < n; ++i) {
      const SSObject* o = list[i];
      if (!Chosen(o, skipLocked != 0) || (type != 0xffff && o->type != type)) continue;
      if (++count > 1) return 0;
    }
  }
  return count == 1 ? 1 : 0;
}

}  // namespace gridwork
