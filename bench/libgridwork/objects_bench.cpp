// Sheet objects on the benchmarks' 1280 x 1024 window: a one-row insert
// above 1,000 objects (the fix-up, the reformat pass and the window's
// visible list), the hit test and pointer shape of one motion over them,
// and the 100 % size of an object 30,000 rows high. The sheet reaches row
// 30,000 and has two named views beside the window's own, so every
// position change is entered three times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "model/cell_store.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "restructure/object_moves.h"
#include "sheet_window_bench.h"
#include "state/interaction_state.h"
#include "views/doc_position_cache.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// 1,000 objects down the first 30,000 rows, 50 of them in the first rows.
void AddObjects(SSContext* ctx) {
  if (ssGetNumObjs(ctx, 0) >= 1000) return;
  const SSCoord last{29999, 0, 0};
  PutCell(ctx, kPutNoCheck, &last, 200, 1.0, 0, 0, 0);
  SaveView(ctx, 1, 1, "Second", 1, 0);
  SaveView(ctx, 1, 1, "Third", 1, 0);
  SSView* view = ssWindowViewPtr(ctx);
  for (int i = 0; i < 1000; ++i) {
    SSObject* o = SSAllocObj(ctx, 0);
    std::snprintf(o->name, sizeof o->name, "Object%d", i);
    o->type = objtype::kGraphics;
    const int32_t row = i < 50 ? (i % 25) * 2 : 60 + i * 29;
    const auto column = static_cast<int16_t>(i < 50 ? (i / 25) * 4 : i % 20);
    o->anchor = SSRange{row, row + 1, column, 0, static_cast<int16_t>(column + 1), 0};
    o->botXOff = o->botYOff = 0.5;
    o->flags = (o->flags & ~objflag::kPlacementMask) | objflag::kMoveWithCells;
    ssGetObjDocPos(ctx, view, &o->anchor, 0, 0, 0.5, 0.5, &o->rect);
    ssObjAddDocPosToAllViews(ctx, o, view, o->rect.x, o->rect.y, o->rect.width, o->rect.height);
  }
  ssReFormatGrObjs(ctx, view);
}

void BM_InsertOneRowAbove1000Objects(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  AddObjects(ctx);
  const SSRange at{0, 0, -1, 0, -1, 0};
  for (auto _ : state) {
    FixInsertGraphicObjects(ctx, &at, 0, 1, nullptr, 1);
    FixInsertGraphicObjects(ctx, &at, 0, 1, nullptr, 0);
    ssReFormatGrObjs(ctx, ssWindowViewPtr(ctx));
    state.PauseTiming();
    const SSRange back{0, 0, -1, 0, -1, 0};
    FixDeleteGraphicObjects(ctx, &back, 0);
    ssReFormatGrObjs(ctx, ssWindowViewPtr(ctx));
    state.ResumeTiming();
  }
  state.counters["shown"] = ctx->curWin->objectCount;
}
BENCHMARK(BM_InsertOneRowAbove1000Objects)->Unit(benchmark::kMicrosecond);

void BM_HitTestAndPointerShape(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  AddObjects(ctx);
  SSWindowRec* w = ctx->curWin;
  const SSWinObjEntry& e = w->objects[0];
  const int x = e.x + e.width - 1, y = e.y + e.height - 1;
  for (int i = 0; i < w->objectCount; ++i) w->objects[i].handlesDrawn = 1;
  for (auto _ : state) {
    SSObject* o = IsGraphicObjHotSpot(ctx, x, y, &ctx->ui.stroke);
    benchmark::DoNotOptimize(SSPointerShapeForObj(ctx, o, x, y));
  }
  for (int i = 0; i < w->objectCount; ++i) w->objects[i].handlesDrawn = 0;
  state.counters["shown"] = w->objectCount;
}
BENCHMARK(BM_HitTestAndPointerShape);

void BM_TrueSizeOf30000Rows(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  SSView* view = ssWindowViewPtr(ctx);
  const SSRange tall{0, 29999, 0, 0, 3, 0};
  SSRect r;
  for (auto _ : state) {
    ssGetTrueObjPos(ctx, view, &tall, 0.0, 0.0, 1.0, 1.0, &r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_TrueSizeOf30000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
