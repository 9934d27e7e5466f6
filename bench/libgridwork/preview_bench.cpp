// The print preview on the paint benchmark's server: a fitted Letter page of
// 50 x 10 filled cells with grid lines drawn afresh (the last expose of a
// series: the grey area, the white page and the page), the next page as the
// preview's Page Down key runs it (its command, the page formatted and
// drawn), and a 10-pixel scroll at true size, which copies the window and
// draws only the uncovered strip. XSync is part of every measured step.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdint>

#include "commands/print_commands.h"
#include "host/macro_values.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "printing/preview_events.h"
#include "printing/preview_navigation.h"
#include "printing/print_preview.h"
#include "sheet_window_bench.h"
#include "state/print_state.h"

namespace gridwork {
namespace {

constexpr int kClose = 2, kNextPage = 4, kPrevPage = 5, kTrueSize = 8;
// The vertical scroll bar's step down and up: 10 pixels at true size.
constexpr int32_t kStepDown = 1, kStepUp = 2;

void Step(SSContext* ctx, int32_t reason) {
  const int32_t bar[5] = {0, reason, 0, 0, ctx->print.previewWindow};
  HandlePrintPreviewEvent(ctx, bar, 3);
}

void Command(SSContext* ctx, int code, MoxData parameter = 0) {
  MoxData r = WqAddIntToArray(WqMakeArray(0), 0, code);
  if (parameter) r = WqWriteArray(r, 1, parameter);
  SSMoxDoPreviewCmd(ctx, r);
  WqFreeData(r);
}

// The preview of a range of the painted sheet (whose visible cells are all
// filled), grid lines printed and no headers, fit to `wide` x `tall` pages
// (0: at full size); null when it did not open.
SSContext* Previewed(benchmark::State& state, const char* range, uint16_t wide = 0,
                     uint16_t tall = 0) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return nullptr;
  SSPageSetup& setup = ctx->docGlobals->pageSetup;
  setup.printFlags &= ~pageflag::kPrintHeaders;
  setup.gridFlags |= 1u;
  if (wide || tall) {
    setup.printFlags |= pageflag::kFitToPages;
  } else {
    setup.printFlags &= ~pageflag::kFitToPages;
  }
  setup.pagesWide = wide;
  setup.pagesTall = tall;
  MoxData request = WqAddIntToArray(WqMakeArray(0), 4, 1);
  request = WqAddStrToArray(request, 12, range);
  MoxData start = WqAddIntToArray(WqMakeArray(0), 0, 1);
  start = WqWriteArray(start, 1, request);
  SSMoxDoPreviewCmd(ctx, start);
  WqFreeData(start);
  if (ctx->print.previewWindow <= 0) {
    state.SkipWithError("the preview did not open");
    return nullptr;
  }
  XSync(Dpy, False);
  return ctx;
}

void Closed(SSContext* ctx) {
  Command(ctx, kClose);
  XSync(Dpy, False);
}

void BM_PreviewFittedPage50By10(benchmark::State& state) {
  SSContext* ctx = Previewed(state, "A1..J50", 1, 1);
  if (!ctx) return;
  XEvent e{};
  e.type = Expose;
  e.xexpose.window = ctx->print.previewXWindow;
  e.xexpose.count = 0;
  for (auto _ : state) {
    HandlePrintPreviewEvent(ctx, &e, 2);
    XSync(Dpy, False);
  }
  state.counters["scale"] = ctx->print.previewScale;
  state.counters["pages"] = SSPreviewPageCount(ctx);
  Closed(ctx);
}
BENCHMARK(BM_PreviewFittedPage50By10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewPageDown(benchmark::State& state) {
  SSContext* ctx = Previewed(state, "A1..P60");
  if (!ctx) return;
  if (SSPreviewPageCount(ctx) < 2) {
    state.SkipWithError("fewer than two pages");
    Closed(ctx);
    return;
  }
  // Down, then back up for the next round (not measured).
  for (auto _ : state) {
    Command(ctx, kNextPage);
    XSync(Dpy, False);
    state.PauseTiming();
    Command(ctx, kPrevPage);
    XSync(Dpy, False);
    state.ResumeTiming();
  }
  state.counters["pages"] = SSPreviewPageCount(ctx);
  Closed(ctx);
}
BENCHMARK(BM_PreviewPageDown)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewTrueSizeScroll10(benchmark::State& state) {
  SSContext* ctx = Previewed(state, "A1..J50", 1, 1);
  if (!ctx) return;
  Command(ctx, kTrueSize);
  XSync(Dpy, False);
  const int32_t top = ctx->print.previewOriginY;
  Step(ctx, kStepDown);
  const bool scrolls = ctx->print.previewOriginY != top;
  Step(ctx, kStepUp);
  XSync(Dpy, False);
  if (!scrolls) {
    state.SkipWithError("the page did not scroll");
    Closed(ctx);
    return;
  }
  // Down 10 pixels, then up again: the page stays scrollable both ways.
  bool down = true;
  for (auto _ : state) {
    Step(ctx, down ? kStepDown : kStepUp);
    XSync(Dpy, False);
    down = !down;
  }
  state.counters["scale"] = ctx->print.previewScale;
  Closed(ctx);
}
BENCHMARK(BM_PreviewTrueSizeScroll10)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace gridwork
