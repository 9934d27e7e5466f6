// Objects painted over the benchmarks' 1280 x 1024 sheet window on its own
// X server (sheet_window_bench.h): the repaint of the whole window as an
// exposure asks for it with 20 pictures of 200 x 150 pixels and 5 buttons
// (cold: the first repaint after the objects were laid out; warm: again),
// moving one of 200 overlapping objects (what the damage walk names is
// counted), and one pointer motion of an object drag. XSync is part of every
// measured repaint. Each benchmark takes its objects away again, so the
// sheet's other benchmarks meet the sheet as it was.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "display/paint/area_regen.h"
#include "host/x11.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "sheet_window_bench.h"
#include "state/stroke_state.h"

namespace gridwork {
namespace {

// Objects made for one benchmark, taken off the sheet at its end.
class Placed {
 public:
  explicit Placed(SSContext* ctx) : ctx_(ctx) {}
  ~Placed() {
    SSUnSelectAllObjs(ctx_);
    SSDragState& d = ctx_->ui.drag;
    for (SSObject* o : objects_) {
      if (d.hotObject == o) d.hotObject = nullptr;
      if (d.draggedObject == o) d.draggedObject = nullptr;
      if (d.markExemptObj == o) d.markExemptObj = nullptr;
    }
    for (SSObject* o : objects_) {
      ssRemoveObjFromList(ctx_, o, 0);
      ssFreeObj(ctx_, o);
    }
    SSFormatGrObjs(ctx_);
    bench::DisplayPass(ctx_);
  }
  Placed(const Placed&) = delete;
  Placed& operator=(const Placed&) = delete;

  // An object whose top-left corner lies in the screen cell (row, column),
  // width x height pixels.
  SSObject* Add(int32_t type, int row, int column, int width, int height) {
    const SSWindowRec* w = ctx_->curWin;
    SSObject* o = SSAllocObj(ctx_, 0);
    if (o == nullptr) return nullptr;
    std::snprintf(o->name, sizeof o->name, "Bench%zu", objects_.size() + 1);
    o->type = type;
    o->anchor.firstRow = o->anchor.lastRow = w->scrRowSheetRow[row];
    o->anchor.firstColumn = o->anchor.lastColumn = w->scrColSheetCol[column];
    o->rect.width = width;
    o->rect.height = height;
    o->xScale = o->yScale = 100.0;
    if (type == objtype::kButton) std::strcpy(o->buttonText, "Go");
    objects_.push_back(o);
    return o;
  }
  // Lays the objects out in the window as a load does.
  void LayOut() {
    SSFormatGrObjs(ctx_);
    SSUpdateObjBounds(ctx_);
  }
  const std::vector<SSObject*>& objects() const { return objects_; }

 private:
  SSContext* ctx_;
  std::vector<SSObject*> objects_;
};

void Repaint(SSContext* ctx) {
  const SSWindowRec* w = ctx->curWin;
  RegenKey(ctx, 0, 0, w->widthPx + 1, w->heightPx + 1);
  XSync(Dpy, False);
}

// 20 pictures (placeholders until pictures are drawn: a cleared, framed
// area) in four rows of five, 5 buttons along the bottom.
void TwentyPicturesFiveButtons(Placed* placed, const SSWindowRec* w) {
  const int rowStep = w->numScrRows / 5, colStep = w->numScrCols / 5;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      placed->Add(objtype::kGraphics, 1 + r * rowStep, c * colStep, 200, 150);
  for (int c = 0; c < 5; ++c) placed->Add(objtype::kButton, w->numScrRows - 3, c * colStep, 80, 30);
  placed->LayOut();
}

void BM_RepaintWith20PicturesAnd5ButtonsCold(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Placed placed(ctx);
      TwentyPicturesFiveButtons(&placed, ctx->curWin);
      state.ResumeTiming();
      Repaint(ctx);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["objects"] = 25;
}
BENCHMARK(BM_RepaintWith20PicturesAnd5ButtonsCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepaintWith20PicturesAnd5ButtonsWarm(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  Placed placed(ctx);
  TwentyPicturesFiveButtons(&placed, ctx->curWin);
  Repaint(ctx);
  for (auto _ : state) Repaint(ctx);
  state.counters["objects_shown"] = ctx->curWin->objectCount;
}
BENCHMARK(BM_RepaintWith20PicturesAnd5ButtonsWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 objects of 120 x 90 pixels, each a screen cell right of and down from
// the one before it within bands of 20, so each overlaps its neighbours.
void TwoHundredOverlapping(Placed* placed, const SSWindowRec* w) {
  for (int i = 0; i < 200; ++i) {
    const int band = i / 20, step = i % 20;
    placed->Add(objtype::kGraphics, (band * 2 + step / 4) % (w->numScrRows - 6),
                (step + band) % (w->numScrCols - 2), 120, 90);
  }
  placed->LayOut();
}

// A drag of the object's body by (dx, dy) as the pointer code drives it.
int DragBody(SSContext* ctx, SSObject* o, int dx, int dy) {
  SSRect r{};
  if (!ssGetObjRectFromWinList(ctx, o, &r)) return 0;
  SSStrokeState stroke{};
  const int x = r.x + r.width / 2, y = r.y + r.height / 2;
  ctx->screen.objectHandle = 1;
  ctx->ui.drag.objPress[0] = x, ctx->ui.drag.objPress[1] = y;
  SSStartDragging(ctx, o, x, y, &stroke);
  SSMoveDragging(ctx, o, x + dx, y + dy, &stroke);
  const int moved = SSEndDragging(ctx, ctx->ui.drag.savedObject, o);
  ctx->screen.objectHandle = 0;
  return moved;
}

void BM_MoveOneOf200OverlappingObjects(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  Placed placed(ctx);
  TwoHundredOverlapping(&placed, ctx->curWin);
  Repaint(ctx);
  SSObject* moved = placed.objects()[100];
  int damaged = 0, drops = 0, way = 1;
  for (auto _ : state) {
    state.PauseTiming();
    for (SSObject* o : placed.objects()) o->flags &= ~objflag::kRedraw, o->hasDamage = 0;
    state.ResumeTiming();
    drops += DragBody(ctx, moved, 40 * way, 0);
    XSync(Dpy, False);
    state.PauseTiming();
    damaged = 0;
    for (SSObject* o : placed.objects())
      if (o != moved && (o->flags & objflag::kRedraw)) ++damaged;
    way = -way;
    // The new layout a display pass would make before the next move.
    SSFormatGrObjs(ctx);
    state.ResumeTiming();
  }
  state.counters["objects"] = 200;
  state.counters["damaged_repainted"] = damaged;
  state.counters["drops"] = drops;
}
BENCHMARK(BM_MoveOneOf200OverlappingObjects)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneDragMotion(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  Placed placed(ctx);
  TwentyPicturesFiveButtons(&placed, ctx->curWin);
  Repaint(ctx);
  SSObject* o = placed.objects()[6];
  SSRect r{};
  if (!ssGetObjRectFromWinList(ctx, o, &r)) {
    state.SkipWithError("the object is not shown");
    return;
  }
  SSStrokeState stroke{};
  const int x = r.x + r.width / 2, y = r.y + r.height / 2;
  ctx->screen.objectHandle = 1;
  ctx->ui.drag.objPress[0] = x, ctx->ui.drag.objPress[1] = y;
  SSStartDragging(ctx, o, x, y, &stroke);
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 16;
    SSMoveDragging(ctx, o, x + step * 3, y + step * 2, &stroke);
  }
  XSync(Dpy, False);
  // Dropped where it began: nothing changes.
  SSMoveDragging(ctx, o, x, y, &stroke);
  SSEndDragging(ctx, ctx->ui.drag.savedObject, o);
  ctx->screen.objectHandle = 0;
}
BENCHMARK(BM_OneDragMotion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
