// Painting a sheet window on an X server of its own (started with the test
// fixture's script, stopped at exit): the full repaint and first display
// pass of a 1280 x 1024 window whose every visible cell holds a number or a
// text, the pass after one cell changed, and drawing a selection larger
// than the window. XSync is part of every measured step.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "display/paint/display_pass.h"
#include "display/paint/grid_painting.h"
#include "display/paint/selection_highlight.h"
#include "display/window_sizing.h"
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/x11.h"
#include "interaction/host_windows.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_names.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "runtime/font_metrics.h"
#include "sheet_window_bench.h"
#include "shell/context_init.h"
#include "shell/export_table.h"

// Rectangle fills of the module's own code (the link wraps XFillRectangle).
long gFills = 0;

extern "C" int __real_XFillRectangle(Display*, Drawable, GC, int, int, unsigned, unsigned);
extern "C" __attribute__((visibility("default"))) int __wrap_XFillRectangle(Display* d, Drawable w,
                                                                            GC gc, int x, int y,
                                                                            unsigned width,
                                                                            unsigned height) {
  ++gFills;
  return __real_XFillRectangle(d, w, gc, x, y, width, height);
}

namespace gridwork {
namespace {

const std::string kFixture = std::string(GW_BINARY_DIR) + "/bench-x11";

// Stopping the server ends the host's connection, and the host's reader
// then ends the process: everything is written out first, and the end is a
// quiet one.
int QuietEnd(Display*) { std::_Exit(0); }

void StopServer() {
  std::fflush(stdout);
  std::fflush(stderr);
  XSetIOErrorHandler(&QuietEnd);
  const std::string stop =
      std::string(GW_SOURCE_DIR) + "/tests/support/xvfb_fixture.sh stop " + kFixture;
  if (std::system(stop.c_str()) != 0)
    std::fprintf(stderr, "paint bench: the server did not stop\n");
}

// The server of this run: DISPLAY names it from then on.
bool StartServer() {
  static const bool started = [] {
    const std::string start = std::string(GW_SOURCE_DIR) + "/tests/support/xvfb_fixture.sh start " +
                              kFixture + " >/dev/null";
    if (std::system(start.c_str()) != 0) return false;
    std::atexit(&StopServer);
    std::string name;
    std::ifstream(kFixture + "/display") >> name;
    setenv("DISPLAY", name.c_str(), 1);
    return !name.empty();
  }();
  return started;
}

struct Window {
  SSContext* ctx = nullptr;
  bool ok = false;
};

// A sheet window of 1280 x 1024 pixels with every visible cell filled.
Window& Sheet() {
  static Window sheet = [] {
    Window s;
    if (!StartServer()) return s;
    static std::string install = std::string(GW_BINARY_DIR) + "/install";
    DezoMorvexDir = install.data();
    const TaskId task = WqHostStart("paint-bench");
    if (!WqXOpenDisplay()) return s;
    WqSetModuleExports(WQ_APP_SPREADSHEET, SSGetExportTable());
    TaskInfo[task].app_type = WQ_APP_SPREADSHEET;
    SSContext* ctx = initSS(task);
    ssSetDocText(ctx, textbuf::kWindowTitle, "bench.ms");
    ssSetDocText(ctx, textbuf::kFullPath, "/tmp/bench.ms");
    mkwindow(ctx, 0, "/tmp/bench.ms", 0);
    if (ctx->windows[0].hostWindow <= 0) return s;
    SSWindowRec* w = ctx->curWin;
    w->desc.width = static_cast<int16_t>(SSxpixtomil(ctx, 1280));
    w->desc.height = static_cast<int16_t>(SSypixtomil(ctx, 1024));
    SSTmModify(ctx, &w->desc, 0);
    if (PaintAll(ctx) != 0) return s;
    for (int r = 0; r < w->numScrRows; ++r)
      for (int c = 0; c < w->numScrCols; ++c) {
        const SSCoord at{w->scrRowSheetRow[r], w->scrColSheetCol[c], 0};
        if ((r + c) % 2)
          PutCell(ctx, kPutNoCheck, &at, 200, r * 100.0 + c + 0.25, 0, 0, 0);
        else
          PutCell(ctx, kPutNoCheck, &at, 201, 0.0,
                  static_cast<int32_t>(mkshared(ctx, ("text " + std::to_string(r)).c_str())), 0, 0);
      }
    s.ctx = ctx;
    s.ok = true;
    return s;
  }();
  return sheet;
}

void Pass(SSContext* ctx) { bench::DisplayPass(ctx); }
SSContext* Painted(benchmark::State& state) { return bench::PaintedSheet(state); }

}  // namespace

namespace bench {

void DisplayPass(SSContext* ctx) {
  SetFlag(ctx, ctxflag::kDisplayWanted);
  SSUpdateDisplay(ctx);
  XSync(Dpy, False);
}

SSContext* PaintedSheet(benchmark::State& state) {
  Window& s = Sheet();
  if (!s.ok) {
    state.SkipWithError("no X server");
    return nullptr;
  }
  PaintAll(s.ctx);
  DisplayPass(s.ctx);
  return s.ctx;
}

}  // namespace bench

namespace {

void BM_PaintAllAndFirstPass(benchmark::State& state) {
  SSContext* ctx = Painted(state);
  if (!ctx) return;
  for (auto _ : state) {
    PaintAll(ctx);
    Pass(ctx);
  }
  state.counters["cells"] = ctx->curWin->numScrRows * ctx->curWin->numScrCols;
}
BENCHMARK(BM_PaintAllAndFirstPass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PassAfterOneCellChanged(benchmark::State& state) {
  SSContext* ctx = Painted(state);
  if (!ctx) return;
  SSWindowRec* w = ctx->curWin;
  const SSCoord at{w->scrRowSheetRow[w->numScrRows / 2], w->scrColSheetCol[w->numScrCols / 2], 0};
  double value = 1.0;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PutCell(ctx, kPutNoCheck, &at, 200, value += 1.0, 0, 0, 0);
    rows = 0;
    for (int r = 0; r < w->numScrRows; ++r)
      rows += GetRowChanged(ctx, 0, w->scrRowSheetRow[r], ctx->curWinNum);
    state.ResumeTiming();
    Pass(ctx);
  }
  state.counters["rows_painted"] = rows;
}
BENCHMARK(BM_PassAfterOneCellChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SelectionOf200By50(benchmark::State& state) {
  SSContext* ctx = Painted(state);
  if (!ctx) return;
  SSWindowRec* w = ctx->curWin;
  const SSRange marked{0, 199, 0, 0, 49, 0};
  long fills = 0;
  for (auto _ : state) {
    state.PauseTiming();
    zWriteArray(ctx, static_cast<uint32_t>(w->selection), -1, &marked);
    const long before = gFills;
    state.ResumeTiming();
    DspMarked(ctx);
    XSync(Dpy, False);
    state.PauseTiming();
    fills = gFills - before;
    RmvLiftMarks(ctx);
    XSync(Dpy, False);
    state.ResumeTiming();
  }
  state.counters["fills"] = static_cast<double>(fills);
  state.counters["screen_rows"] = w->numScrRows;
}
BENCHMARK(BM_SelectionOf200By50)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace gridwork
