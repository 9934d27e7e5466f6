// Typing into the edit line of the display benchmarks' window: one
// character at the end and one in the middle of a 1,000-character text
// (CPU time of the sheet task per key, with the text runs drawn), and
// laying 1,096 characters out in an editor 300 pixels wide.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "host/x11.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "sheet_window_bench.h"

// Text runs the module drew (the link wraps wqDrawString).
long gRuns = 0;

extern "C" int __real_wqDrawString(Display*, Drawable, GC, XFontStruct*, int, int, const char*,
                                   int);
extern "C" __attribute__((visibility("default"))) int __wrap_wqDrawString(Display* d, Drawable w,
                                                                          GC gc, XFontStruct* f,
                                                                          int x, int y,
                                                                          const char* s, int n) {
  ++gRuns;
  return __real_wqDrawString(d, w, gc, f, x, y, s, n);
}

namespace gridwork {
namespace {

// The edit line open on a cell with the 1,000-character text, the cursor at
// the position.
SSEditLineRec* Prepared(benchmark::State& state, SSContext** out) {
  SSContext* ctx = *out = bench::PaintedSheet(state);
  if (!ctx) return nullptr;
  if (!EditIsOpen(ctx->edit) && !EditOn(ctx, 0)) {
    state.SkipWithError("the cell does not open");
    return nullptr;
  }
  return ctx->curWin->editor;
}

void Reset(SSContext* ctx, SSEditLineRec* r, int cursor) {
  r->text[0] = '\0';
  r->cursor = 0;
  static const std::string kText = [] {
    std::string t;
    for (int i = 0; i < 1000; ++i) t += static_cast<char>('a' + i % 26);
    return t;
  }();
  ResetEditLineHeight(ctx, r);
  type_a_str(ctx, r, kText.c_str());
  r->cursor = static_cast<int16_t>(cursor);
  XSync(Dpy, False);
}

void TypeAt(benchmark::State& state, int cursor) {
  SSContext* ctx = nullptr;
  SSEditLineRec* r = Prepared(state, &ctx);
  if (!r) return;
  long runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Reset(ctx, r, cursor);
    const long before = gRuns;
    state.ResumeTiming();
    type_a_str(ctx, r, "x");
    state.PauseTiming();
    XSync(Dpy, False);
    runs = gRuns - before;
    state.ResumeTiming();
  }
  state.counters["lines"] = r->lineCount;
  state.counters["runs_drawn"] = static_cast<double>(runs);
}

void BM_EditLineKeyAtTheEnd(benchmark::State& state) { TypeAt(state, 1000); }
BENCHMARK(BM_EditLineKeyAtTheEnd)->Unit(benchmark::kMicrosecond);

void BM_EditLineKeyInTheMiddle(benchmark::State& state) { TypeAt(state, 500); }
BENCHMARK(BM_EditLineKeyInTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_LayOut1096CharactersIn300Pixels(benchmark::State& state) {
  SSContext* ctx = nullptr;
  SSEditLineRec* r = Prepared(state, &ctx);
  if (!r) return;
  SSEditLineRec probe = *r;
  std::memset(probe.text, 'm', kEditTextMax);
  probe.text[kEditTextMax] = '\0';
  probe.rightLimit = probe.leftMargin + 299;
  int lines = 0;
  for (auto _ : state) {
    lines = getStrHeightInLines(ctx, &probe, probe.text, 1);
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_LayOut1096CharactersIn300Pixels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
