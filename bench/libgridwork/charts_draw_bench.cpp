// Charts drawn by the graphics engine (libwqchart.so from the build, bound
// as the sheet binds it) on the benchmarks' X server (sheet_window_bench.h):
// a cell edit feeding a visible 12-point bar chart of 400 x 300 pixels, from
// the edit through the group's record to the chart's new pixels in a pixmap
// (XSync included); a warm repaint of the same chart; and the data group
// writer over 5 series of 10,000 points.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formula/typed_input.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/window_desc.h"
#include "host/x11.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/chart_defs.h"
#include "objects/chart_groups.h"
#include "objects/chart_record.h"
#include "objects/chart_writers.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "runtime/chart_group_records.h"
#include "sheet_window_bench.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {
namespace {

// The engine bound from the build's library folder; false without it.
bool BindEngine() {
  static const bool bound = [] {
    setenv("WQ_SHLIB_DIR", GW_BINARY_DIR "/wqchart", 1);
    InitShlibImportFuncPtrs_GE();
    return SHLoadAndSnap_GE(0) != 0 && GEEXPORT_gloc != &gloc;
  }();
  return bound;
}

MoxData Call(const char* name, std::vector<MoxData> args) {
  MoxData list = WqMakeArray(0);
  for (size_t i = 0; i < args.size(); ++i)
    list = WqWriteArray(list, static_cast<int32_t>(i), args[i]);
  MoxData out = 0;
  const int32_t status = MoxCallByNameMoxArgArray(name, &out, list);
  WqFreeData(list);
  if (status != 0) {
    WqFreeData(out);
    return 0;
  }
  return out;
}

// A graphics task holding a bar chart `name` with the data group "Data".
int32_t NewChartTask(const char* name) {
  const MoxData uidValue = Call("CREATE_GRAPHIC@", {});
  const int32_t uid = WqIntFromDataPtr(uidValue);
  WqFreeData(uidValue);
  WqFreeData(Call("GFX_CHART_CREATE@",
                  {WqMakeIntData(uid), WqMakeStrData(-1, name), WqMakeStrData(-1, "bar")}));
  WqFreeData(Call("GFX_CHART_CREATE_GROUP@",
                  {WqMakeIntData(uid), WqMakeStrData(-1, name), WqMakeStrData(-1, "Data")}));
  return uid;
}

void EndChartTask(int32_t uid) { WqFreeData(Call("DESTROY_GRAPHIC$", {WqMakeIntData(uid)})); }

// The chart of 12 values in column 60 of the sheet, on an object whose
// child task is the graphics task, and a 400 x 300 pixmap to paint into.
struct BarChart {
  SSContext* ctx;
  int32_t uid = 0;
  uint32_t chart = 0;
  int number = 0;
  Pixmap pixmap = 0;
  MoxData record = 0, drawable = 0, description = 0;

  explicit BarChart(SSContext* c) : ctx(c) {
    uid = NewChartTask("Bench");
    for (int row = 0; row < 12; ++row) Put(row, std::to_string(row + 1).c_str());
    SSObject* o = SSAllocObj(ctx, 0);
    std::strcpy(o->name, "Bench");
    o->type = objtype::kChart;
    o->childTaskId = uid;
    chart = SSInitBG(ctx, "Bench", "", "Bar", nullptr);
    MoxData ranges = WqAddStrToArray(0, 0, "A:BH1..A:BH12");
    GrphDef(ctx, chart, "Data", kGroupData, ranges);
    WqFreeData(ranges);
    const SSChart* c2 = ChartRec(ctx, chart);
    number = c2->groups[c2->groupCount - 1].number;
    // 400 x 300 pixels at the screen's resolution, the chart's 4,000 x 3,000
    // mils scaled to them.
    TmDcharRec screen{};
    TmDchar(nullptr, nullptr, nullptr, nullptr, &screen, -1);
    const int32_t w = 400 * screen.xMils / screen.xPixels, h = 300 * screen.yMils / screen.yPixels;
    std::vector<uint8_t> b(2144, 0);
    auto put = [&](size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    put(0, 0x07CF80F7);
    put(1048 + 8, w);
    put(1048 + 12, h);
    put(1080, static_cast<int32_t>(1000.0 * w / 4001));
    put(1084, static_cast<int32_t>(1000.0 * h / 3001));
    record = WqMakeBinaryData(static_cast<int32_t>(b.size()), b.data());
    const int s = DefaultScreen(Dpy);
    pixmap = XCreatePixmap(Dpy, RootWindow(Dpy, s), 400, 300,
                           static_cast<unsigned>(DefaultDepth(Dpy, s)));
    const auto id = static_cast<uint32_t>(pixmap);
    drawable = WqMakeBinaryData(4, &id);
    description = WqAddIntToArray(WqAddIntToArray(0, 0, 2), 1, uid);
  }
  ~BarChart() {
    WqFreeData(record);
    WqFreeData(drawable);
    WqFreeData(description);
    if (pixmap != 0) XFreePixmap(Dpy, pixmap);
    ssChartDestroyAllGroups(ctx, "Bench");
    if (SSObject* o = GetNamedObj(ctx, "Bench")) {
      ssRemoveObjFromList(ctx, o, 0);
      ssFreeObj(ctx, o);
    }
    EndChartTask(uid);
  }
  BarChart(const BarChart&) = delete;
  BarChart& operator=(const BarChart&) = delete;

  void Put(int row, const char* text) {
    ctx->curWin->currentCell = SSCoord{row, 59, 0};
    LoadCell(ctx, text);
  }
  bool Paint() {
    MoxData out = 0;
    MoxData args = WqMakeArray(0);
    args = WqAddDataToArray(args, 0, drawable);
    args = WqAddDataToArray(args, 1, description);
    args = WqAddDataToArray(args, 2, record);
    const int32_t status = MoxCallByNameMoxArgArray("paint_inset_object$", &out, args);
    WqFreeData(args);
    WqFreeData(out);
    XSync(Dpy, False);
    return status == 0;
  }
};

void BM_ChartCellEditToPixels(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (ctx == nullptr) return;
  if (!BindEngine()) return state.SkipWithError("libwqchart.so could not be bound");
  BarChart c(ctx);
  if (!c.Paint()) return state.SkipWithError("the chart did not paint");
  int value = 0;
  for (auto _ : state) {
    // The edit, then what its recalculation runs for the chart's group, and
    // the repaint of the object.
    c.Put(0, std::to_string(20 + (value++ % 7)).c_str());
    ssUpdateChartGroup(ctx, c.chart, c.number);
    if (!c.Paint()) return state.SkipWithError("the chart did not paint");
  }
}
BENCHMARK(BM_ChartCellEditToPixels)->Unit(benchmark::kMillisecond);

void BM_ChartWarmRepaint(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (ctx == nullptr) return;
  if (!BindEngine()) return state.SkipWithError("libwqchart.so could not be bound");
  BarChart c(ctx);
  ssUpdateChartGroup(ctx, c.chart, c.number);
  if (!c.Paint()) return state.SkipWithError("the chart did not paint");
  for (auto _ : state)
    if (!c.Paint()) return state.SkipWithError("the chart did not paint");
}
BENCHMARK(BM_ChartWarmRepaint)->Unit(benchmark::kMillisecond);

void BM_ChartWriteDataGroup(benchmark::State& state) {
  if (!BindEngine()) return state.SkipWithError("libwqchart.so could not be bound");
  if (WqHostStart("charts-draw-bench") == 0) return state.SkipWithError("no host");
  const int32_t uid = NewChartTask("Big");
  void* doc = GEEXPORT_WqGetGFXfromUID(uid);
  void* chart = nullptr;
  const MoxData name = WqMakeStrData(-1, "Big");
  GEEXPORT_extractChartIndexFromMOX(doc, name, &chart, nullptr);
  WqFreeData(name);
  if (chart == nullptr) return state.SkipWithError("no chart");
  MoxData values = WqMakeArray(5);
  for (int s = 0; s < 5; ++s) {
    MoxData series = WqMakeArray(10000);
    for (int j = 0; j < 10000; ++j) series = WqAddFloatToArray(series, j, s * 10000.0 + j);
    values = WqWriteArray(values, s, series);
  }
  for (auto _ : state) {
    auto* r =
        static_cast<chartrec::GroupRecord*>(ssbgChartWriteDataGroup(doc, chart, "Data", values));
    if (r == nullptr) return state.SkipWithError("no record");
    state.PauseTiming();
    GEEXPORT_gfree(doc, r->points);
    GEEXPORT_gfree(doc, r);
    state.ResumeTiming();
  }
  WqFreeData(values);
  EndChartTask(uid);
}
BENCHMARK(BM_ChartWriteDataGroup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
