// Text layout and display: measuring and fitting a long text of many runs in a fixed-width field,
// first and after one inserted character; and, on the shared X server of the window tests
// (GW_X11_FIXTURE_DIR; skipped without one), displaying a screenful with X fonts, turned (as
// letterforms) first and again, and redisplaying it after one inserted character.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../tests/support/x11_fixture.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/testing/text_testing.h"
#include "runtime/text_display.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "runtime/wq_text.h"

namespace {

// Lays out 10,000-character texts with constructForPrint and draws 40-line screenfuls with dispTx,
// timing a cold or primed state and a state changed by one character. MakeText builds the texts,
// StartFonts starts the font runtime once a process, and gScreen is opened by the first display
// benchmark that succeeds and then shared. Display benchmarks call Show both to prime the state
// and as the timed step.
std::string gInstall;

void StartFonts() {
  // Several benchmarks call this, and the library may run each more than once, so the flag keeps
  // the start-up to a single pass.
  static bool started = false;
  if (started) return;
  started = true;
  gInstall = std::string(GW_BINARY_DIR) + "/install";
  setenv("HOME", "/nonexistent-bench-home", 1);
  // data() points into gInstall, whose file scope keeps the buffer alive for the whole run.
  DezoMorvexDir = gInstall.data();
  FreeFontCache();
  int result = 0;
  wqtInitFonts(&result);
}

// A text of words in `runs` runs (plain, bold, italic, larger in turn), Times 12 by default.
void MakeText(WqText* t, const std::vector<TXStr>& chars, int runs, int width) {
  *t = WqText{};
  WqTextAttr a{};
  a.family = const_cast<char*>("Times");
  a.size = 120000;
  setDefaultTextAttrs(t, &a, kMaskFamily | kMaskSize);
  insChars(t, chars.data(), 0, static_cast<int>(chars.size()));
  const int n = static_cast<int>(chars.size());
  // Odd runs are changed and even ones stay plain: r % 4 is 1 for bold, 3 for slanted. With 10,000
  // characters in 100 runs, run 1 covers characters 100 to 199 and run 3 covers 300 to 399. With
  // one run the loop does nothing.
  for (int r = 1; r < runs; r += 2) {
    WqTextAttr s{};
    s.weight = r % 4 == 1;
    s.slant = r % 4 == 3;
    setTextAttrs(t, &s, kMaskWeight | kMaskSlant, r * n / runs, n / runs);
  }
  const GEpoint at{500, 500};
  setPos(t, &at);
  wqtSetFieldWidth(t, width);
}

std::vector<TXStr> Words(int count, int line = 0) {
  static const char kWords[] = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
  std::vector<TXStr> out;
  for (int i = 0; static_cast<int>(out.size()) < count; ++i) {
    // A positive `line` puts character 10 after every `line` characters: for 80, at indices 80,
    // 161 and so on. The phrase index still advances on a break, so one of its letters is skipped
    // there.
    if (line > 0 && !out.empty() && out.size() % (line + 1) == static_cast<std::size_t>(line)) {
      out.push_back(10);
      continue;
    }
    out.push_back(static_cast<unsigned char>(kWords[i % (sizeof kWords - 1)]));
  }
  return out;
}

void BM_MeasureLongText(benchmark::State& state) {
  StartFonts();
  const std::vector<TXStr> chars = Words(10000);
  for (auto _ : state) {
    // Building the text is untimed, and a new one each time means no earlier layout can be reused.
    state.PauseTiming();
    WqText t;
    MakeText(&t, chars, 100, 6000);
    state.ResumeTiming();
    char* error = constructForPrint(&t);
    benchmark::DoNotOptimize(error);
    state.PauseTiming();
    freeErrString(error);
    state.counters["runs"] = segCount(&t, -1, nullptr);
    dwqtext(&t);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MeasureLongText)->Unit(benchmark::kMillisecond);

void BM_MeasureAfterOneInsert(benchmark::State& state) {
  StartFonts();
  const std::vector<TXStr> chars = Words(10000);
  WqText t;
  MakeText(&t, chars, 100, 6000);
  freeErrString(constructForPrint(&t));
  const TXStr x = 'x';
  for (auto _ : state) {
    insChars(&t, &x, 5000, 1);
    char* error = constructForPrint(&t);
    benchmark::DoNotOptimize(error);
    // Undoing the insertion and laying out again is untimed, so every timed pass starts from the
    // same measured 10,000 characters.
    state.PauseTiming();
    freeErrString(error);
    delChars(&t, 5000, 1);
    freeErrString(constructForPrint(&t));
    state.ResumeTiming();
  }
  dwqtext(&t);
}
BENCHMARK(BM_MeasureAfterOneInsert)->Unit(benchmark::kMillisecond);

// The display owner of the display benchmarks: a mapped 1024 x 768 window on the shared server.
struct Screen {
  Display* dpy = nullptr;
  Window root = 0, top = 0, win = 0;
  unsigned long pixels[256] = {};
  WqtDisplayGlobals globals{};
  bool Open() {
    if (dpy != nullptr) return true;
    dpy = gwtest::OpenFixtureDisplay();
    // On failure dpy stays null, so the next display benchmark tries again and skips itself in
    // turn.
    if (dpy == nullptr) return false;
    const int s = DefaultScreen(dpy);
    root = RootWindow(dpy, s);
    pixels[0] = WhitePixel(dpy, s), pixels[1] = BlackPixel(dpy, s);
    top = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
    win = XCreateSimpleWindow(dpy, root, 0, 0, 1024, 768, 0, pixels[0], pixels[0]);
    // Exposure events must be selected before the window is mapped, or the first one could be
    // missed and the loop below would wait for ever.
    XSelectInput(dpy, win, ExposureMask);
    XMapRaised(dpy, win);
    XEvent ev;
    // Drawing sent before the window is visible could be lost, hence the wait for Expose.
    do XNextEvent(dpy, &ev);
    while (ev.type != Expose);
    // This holds addresses of the Screen's own members, so the object must stay in place; gScreen
    // does, being global.
    globals = WqtDisplayGlobals{&dpy, pixels, &root, &root, &top, nullptr};
    wqtSetDisplayGlobals(&globals);
    StartFonts();
    return true;
  }
};
Screen gScreen;

// 40 lines of 80 characters, Times 12, at the window's top left; turned by `angle` when given.
void Screenful(WqText* t, int angle) {
  // Each line takes 81 places with its break, and the last has no break: 40 * 81 - 1 = 3,239
  // characters.
  MakeText(t, Words(40 * 81 - 1, 80), 1, 13000);
  if (angle != 0) {
    WqTextAttr a{};
    a.angle = angle;
    setTextAttrs(t, &a, kMaskAngle, 0, -1);
  }
}

void Show(benchmark::State& state, WqText* t) {
  // Counting restarts with each display, so the reported strings and glyphs are those of one
  // display, not a running total.
  wqrt::ResetTextDrawCalls();
  char* error = dispTx(gScreen.win, t, nullptr);
  // Xlib queues requests; waiting for the server here puts its drawing into the measured time.
  XSync(gScreen.dpy, False);
  state.counters["strings"] = wqrt::TextDrawCalls().strings;
  state.counters["glyphs"] = wqrt::TextDrawCalls().glyphs;
  if (error != nullptr) {
    // The message has to be handed over before the string is freed.
    state.SkipWithError(error);
    freeErrString(error);
  }
}

void BM_DisplayScreenful(benchmark::State& state) {
  if (!gScreen.Open()) return state.SkipWithError("no X server (GW_X11_FIXTURE_DIR)");
  WqText t;
  Screenful(&t, 0);
  // This untimed display does the first-time work, leaving repeats for the loop.
  Show(state, &t);
  for (auto _ : state) Show(state, &t);
  dwqtext(&t);
}
BENCHMARK(BM_DisplayScreenful)->Unit(benchmark::kMillisecond);

void BM_DisplayTurnedFirst(benchmark::State& state) {
  if (!gScreen.Open()) return state.SkipWithError("no X server (GW_X11_FIXTURE_DIR)");
  for (auto _ : state) {
    state.PauseTiming();
    // Emptying the cache makes every iteration produce its turned letterforms again;
    // BM_DisplayTurnedAgain measures the same text with them already made.
    emptyCacheList("Letterforms");
    WqText t;
    Screenful(&t, 300000);
    state.ResumeTiming();
    Show(state, &t);
    state.PauseTiming();
    dwqtext(&t);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DisplayTurnedFirst)->Unit(benchmark::kMillisecond);

void BM_DisplayTurnedAgain(benchmark::State& state) {
  if (!gScreen.Open()) return state.SkipWithError("no X server (GW_X11_FIXTURE_DIR)");
  WqText t;
  Screenful(&t, 300000);
  Show(state, &t);
  for (auto _ : state) Show(state, &t);
  dwqtext(&t);
}
BENCHMARK(BM_DisplayTurnedAgain)->Unit(benchmark::kMillisecond);

void BM_RedisplayAfterOneInsert(benchmark::State& state) {
  if (!gScreen.Open()) return state.SkipWithError("no X server (GW_X11_FIXTURE_DIR)");
  WqText t;
  Screenful(&t, 0);
  Show(state, &t);
  const TXStr x = 'x';
  // 20 * 81 + 40 = 1,660 is column 40 of the line with index 20.
  const int at = 20 * 81 + 40;  // mid-line, mid-screen
  for (auto _ : state) {
    insChars(&t, &x, at, 1);
    Show(state, &t);
    // The text is restored and shown again off the clock, so each timed insertion meets a text
    // already displayed without it.
    state.PauseTiming();
    delChars(&t, at, 1);
    Show(state, &t);
    state.ResumeTiming();
  }
  dwqtext(&t);
}
BENCHMARK(BM_RedisplayAfterOneInsert)->Unit(benchmark::kMillisecond);

}  // namespace
