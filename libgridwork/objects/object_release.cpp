// Object release. Until objects can be placed a sheet's object list is
// empty, so only the list itself goes; chart records hold no texts yet.
#include "objects/object_release.h"

#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork {

void SSFreeObjsOnPlate(SSContext* ctx, int sheet) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || sheet < 0 || sheet >= g->sheetCount) return;
  SSPlateRec& p = g->sheets[sheet];
  TaskFree(OwnerTask(ctx), p.objects);
  p.objects = nullptr;
  p.objectCount = 0;
}

void freeGraph(SSContext*, uint32_t) {}

}  // namespace gridwork
