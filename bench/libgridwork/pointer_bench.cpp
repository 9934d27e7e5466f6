// The grid under the pointer on the paint benchmark's window (1280 x 1024):
// one motion event of a selection drag from the event to the repainted
// highlight (XSync included), and the auto-scroll steps with the pointer
// held below the grid, each a replay of the saved event as the loop makes
// it on a wait timeout. CPU time is the sheet's (this process); the X
// server's drawing is the real time beyond it.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "display/paint/painter_services.h"
#include "host/x11.h"
#include "interaction/work_events.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "sheet_window_bench.h"
#include "state/interaction_state.h"

namespace gridwork {
namespace {

unsigned long gTime = 1000;

int Send(SSContext* ctx, XEvent& ev) {
  ev.xany.window = ctx->curWin->xWindow;
  ev.xany.display = Dpy;
  return SSHandleWorkWindowEvent(ctx, &ev, &ctx->ui.stroke);
}

void Button(SSContext* ctx, int type, int x, int y) {
  XEvent ev{};
  ev.xbutton.type = type;
  ev.xbutton.x = x;
  ev.xbutton.y = y;
  ev.xbutton.button = Button1;
  ev.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
  ev.xbutton.time = gTime += 1000;
  Send(ctx, ev);
}

void Motion(SSContext* ctx, int x, int y) {
  XEvent ev{};
  ev.xmotion.type = MotionNotify;
  ev.xmotion.x = x;
  ev.xmotion.y = y;
  ev.xmotion.state = Button1Mask;
  ev.xmotion.time = gTime += 5;
  Send(ctx, ev);
}

int Cx(SSContext* ctx, int c) { return ScrColX(ctx, c) + ScrColPixelWidth(ctx, c) / 2; }
int Cy(SSContext* ctx, int r) { return ScrRowY(ctx, r) + ScrRowPixelHeight(ctx, r) / 2; }

void BM_SelectionDragMotion(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  Button(ctx, ButtonPress, Cx(ctx, 1), Cy(ctx, 1));
  Motion(ctx, Cx(ctx, 2), Cy(ctx, 2));
  bool far = false;
  for (auto _ : state) {
    far = !far;
    Motion(ctx, Cx(ctx, far ? 12 : 6), Cy(ctx, far ? 20 : 10));
    XSync(Dpy, False);
  }
  Button(ctx, ButtonRelease, Cx(ctx, 6), Cy(ctx, 10));
  bench::DisplayPass(ctx);
}
BENCHMARK(BM_SelectionDragMotion)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AutoScrollStep(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  SSWindowRec* w = ctx->curWin;
  w->topLeft.row = 0;
  bench::DisplayPass(ctx);
  Button(ctx, ButtonPress, Cx(ctx, 2), Cy(ctx, 2));
  Motion(ctx, Cx(ctx, 2), Cy(ctx, 3));
  Motion(ctx, Cx(ctx, 2), w->gridTop + w->gridHeightPx + 30);  // below the grid: the first step
  SSStrokeState& stroke = ctx->ui.stroke;
  const int32_t first = w->topLeft.row;
  int64_t steps = 0;
  for (auto _ : state) {
    XEvent saved{};
    std::memcpy(&saved, stroke.savedEvent, sizeof stroke.savedEvent);
    SSHandleWorkWindowEvent(ctx, &saved, &stroke);
    XSync(Dpy, False);
    ++steps;
  }
  state.counters["rows_per_step"] =
      steps > 0 ? static_cast<double>(w->topLeft.row - first) / static_cast<double>(steps) : 0;
  Button(ctx, ButtonRelease, Cx(ctx, 2), w->gridTop + w->gridHeightPx + 30);
  w->topLeft.row = 0;
  bench::DisplayPass(ctx);
}
BENCHMARK(BM_AutoScrollStep)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace gridwork
