// Document teardown: what the document holds outside the object heap goes
// before the heap itself: hooks, the views' and temporary views' buffers,
// the charts' texts and series, comments, colour, typeface and style
// tables, headers and footers, sheets, the view-name list, the grid hash,
// the calculation lists and the callback macro names.
#include "shell/doc_teardown.h"

#include <initializer_list>

#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "formula/recalc/timer_list.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/formats/cell_formats.h"
#include "model/formats/colour_table.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_release.h"
#include "printing/print_setup.h"
#include "restructure/store_shifts.h"
#include "views/named_views.h"

namespace gridwork {

namespace {

template <typename T>
void freeAndNull(SSContext* ctx, T*& ref) {
  TaskFree(OwnerTask(ctx), ref);
  ref = nullptr;
}

void freePairs(SSContext* ctx, SSTextPairList& list) {
  for (int32_t i = 0; list.entries && i < list.count; ++i) {
    TaskFree(OwnerTask(ctx), list.entries[i].first);
    TaskFree(OwnerTask(ctx), list.entries[i].second);
  }
  freeAndNull(ctx, list.entries);
  list.count = 0;
}

}  // namespace

void FreeAndNullP(SSContext* ctx, void** ref) {
  TaskFree(OwnerTask(ctx), *ref);
  *ref = nullptr;
}

void SSFreeAlloced(SSContext* ctx) {
  SSFreeWindowStuff(ctx);
  if (ctx->winCount <= 1) SSFreeObjStuff(ctx);
}

void SSFreePlatesStuff(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  // The grid maps hang off the sheet records: free them while those exist.
  SSFreePlateGridMap(ctx);
  for (int32_t n = 0; g->sheets && n < g->sheetCount; ++n) {
    SSFreePlate(ctx, n);
    freeAndNull(ctx, g->sheets[n].name);
  }
  freeAndNull(ctx, g->sheets);
  g->sheetCount = 0;
}

void SSFreeObjStuff(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return;
  freePairs(ctx, g->hooks);
  for (const int slot : {handle::kViews, handle::kTempViews}) {
    const auto list = static_cast<uint32_t>(g->handles[slot]);
    for (int32_t i = 0; list && i < zSizeArray(ctx, list); ++i) {
      const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
      if (IsValidObj(ctx, id)) ssFreeViewBlocks(ctx, static_cast<SSView*>(ObjPtr(ctx, id)), true);
    }
  }
  if (const auto charts = static_cast<uint32_t>(g->handles[handle::kCharts]); charts != 0)
    for (int32_t i = 0; i < zSizeArray(ctx, charts); ++i)
      freeGraph(ctx, static_cast<uint32_t>(zReadArray(ctx, charts, nullptr, i, nullptr)));
  freeColorMap(ctx, &g->colorTable);
  freeFontFaceTable(ctx, &g->faceTable);
  freeCustomStyles(ctx);
  freeHdrsFtrs(ctx, &g->hdrsFtrs);
  freePairs(ctx, g->fileComments);
  SSFreePlatesStuff(ctx);
  for (int32_t i = 0; ctx->viewNames && i < ctx->viewNameCount; ++i)
    TaskFree(OwnerTask(ctx), ctx->viewNames[i].text);
  freeAndNull(ctx, ctx->viewNames);
  ctx->viewNameCount = 0;
  ssFreeNameEntries(ctx);
  SSFreeRngHash(ctx);
  if (ctx->calcLists.indexes) {
    freeAndNull(ctx, ctx->calcLists.indexes);
    ctx->calcLists.indexCount = 0;
    ctx->calcLists.indexLast = -1;
  }
  freeAndNull(ctx, ctx->calcLists.spareIndexes);
  ctx->calcLists.spareCount = 0;
  if (ctx->calcLists.blocks) {
    for (int32_t i = 0; i < ctx->calcLists.blockCount; ++i)
      TaskFree(OwnerTask(ctx), ctx->calcLists.blocks[i]);
    freeAndNull(ctx, ctx->calcLists.blocks);
    ctx->calcLists.blockCount = 0;
  }
  for (int k : {3, 1, 2, 0}) freeAndNull(ctx, g->callbackMacros[k]);
}

}  // namespace gridwork
