// Printing without a display: the set-up and pagination of a 30,000 x 100
// view with two title rows and columns, at full size and fit to 3 x 0
// pages; the window's automatic page breaks over the whole sheet (32,767
// rows, 702 columns); a print job of 100,000 numeric cells (2,000 x 50,
// Letter) into the spool, with the peak memory it adds over a 10-page job's;
// and that spool written as PostScript; a page with every layer (headers,
// grid, borders, shading, spilled labels). The print finish is wrapped at the
// link, so the job keeps its spool for the PostScript step and no
// Ghostscript runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/print.h"
#include "host/tasks.h"
#include "host/testing/print_testing.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "printing/pagination.h"
#include "printing/print_job.h"
#include "runtime/file_replace.h"
#include "runtime/font_metrics.h"
#include "shell/context_init.h"
#include "state/print_state.h"
#include "views/view_spans.h"

namespace {

std::string gKeptSpool;

// What the page layers asked of TmPolyline.
struct PolylineCounts {
  int calls = 0;
  int innerGrid = 0;     // one call of several dashed lines
  int shadingFills = 0;  // fills in the stipple of shading code 2
} gPolylines;

}  // namespace

extern "C" int __real_TmPolyline(void* target, int32_t count, const TmDrawAttrs* attrs,
                                 const TmPolyDesc* polylines, const TmRect32* clip,
                                 int32_t reserved);
extern "C" __attribute__((visibility("default"))) int __wrap_TmPolyline(void* target, int32_t count,
                                                                        const TmDrawAttrs* attrs,
                                                                        const TmPolyDesc* polylines,
                                                                        const TmRect32* clip,
                                                                        int32_t reserved) {
  ++gPolylines.calls;
  if (attrs && count > 1 && attrs->dashStyle == 4) ++gPolylines.innerGrid;
  if (attrs && (attrs->flags & TM_DRAW_FILL) && attrs->stipple) ++gPolylines.shadingFills;
  return __real_TmPolyline(target, count, attrs, polylines, clip, reserved);
}

// The print finish keeps the spool where the PostScript benchmark reads it.
extern "C" __attribute__((visibility("default"))) int32_t __wrap_WqPrintFinish2(
    const char*, int32_t, const char*, int32_t, const char*, const char*, int32_t, int32_t, MoxData,
    const char** title, const char** detail) {
  gKeptSpool = std::string(DezoTempDir) + "/print-bench-spool";
  wqrt::MoveName(SEhackfilename, gKeptSpool.c_str());
  if (title) *title = "";
  if (detail) *detail = "";
  return 0;
}

namespace gridwork {
namespace {

SSContext* Sheet(int rows, int columns) {
  static std::string install = std::string(GW_BINARY_DIR) + "/install";
  DezoMorvexDir = install.data();
  static TaskId task = WqHostStart("print-bench");
  SSContext* ctx = initSS(task);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const SSCoord at{r, static_cast<int16_t>(c), 0};
      PutCell(ctx, 0, &at, 200, r * 0.5 + c, 0, 0, 0);
    }
  return ctx;
}

SSView* ViewOf(SSContext* ctx) {
  return static_cast<SSView*>(ObjPtr(ctx, static_cast<uint32_t>(ctx->curWin->view)));
}

void Titles(SSContext* ctx) {
  SSView* v = ViewOf(ctx);
  v->titleRowCount = v->titleColCount = 2;
  v->titleRows[0] = v->titleCols[0] = 0;
  v->titleRows[1] = v->titleCols[1] = 1;
  HideRows(ctx, 0, 1);
  HideCols(ctx, 0, 1);
}

// InsInitialize and FormatSS of the current view, fit to pages or not.
int Paginate(SSContext* ctx, int pagesWide) {
  SSPrintState& p = ctx->print;
  p.printing = 1;
  AllocMemForPrintStruct(ctx);
  ssSetViewForPrint(ctx, "", 0);
  const SSFontRec font{SS_GET_DEF_FONT_INFO(ctx)->word};
  InsInitialize(ctx, p.printView, 0, 1, &font, 128, 0, nullptr);
  int32_t w = 7500, h = 9000;
  if (pagesWide > 0) ssSetZoomFactorAndSizes(ctx, pagesWide, 0, &w, &h);
  FormatSS(ctx, p.pagination, w, h);
  const int pages = p.pagination->pageCount;
  ssDelPrintView(ctx, p.printViewId);
  p.printViewId = 0;
  p.printing = 0;
  p.scaleX = p.scaleY = 100;
  FreeAndNullPrintVariables(ctx);
  return pages;
}

void BM_FormatView30000x100(benchmark::State& state) {
  SSContext* ctx = Sheet(30000, 100);
  Titles(ctx);
  const int pagesWide = static_cast<int>(state.range(0));
  int pages = 0;
  for (auto _ : state) pages = Paginate(ctx, pagesWide);
  state.counters["pages"] = pages;
  ssFreeSSXObj(ctx);
}
BENCHMARK(BM_FormatView30000x100)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_WindowPageBreaksWholeSheet(benchmark::State& state) {
  SSContext* ctx = Sheet(1, 1);
  const SSCoord far{32766, 701, 0};
  PutCell(ctx, 0, &far, 200, 1, 0, 0, 0);
  std::vector<uint16_t> columns(703), rows(32768);
  int32_t columnCount = 0, rowCount = 0;
  for (auto _ : state)
    getPageBrks(ctx, "", 70, SS_GET_DEF_FONT_INFO(ctx), 128, 0, columns.data(), rows.data(), 0, 0,
                0, &columnCount, &rowCount, 1, 1, 1);
  state.counters["column_ends"] = columnCount;
  state.counters["row_ends"] = rowCount;
  ssFreeSSXObj(ctx);
}
BENCHMARK(BM_WindowPageBreaksWholeSheet)->Unit(benchmark::kMicrosecond);

long PeakKilobytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

int Print(SSContext* ctx, bool headers = false) {
  SSPrintRequest r{};
  r.printHeaders = headers ? 1 : 0;
  char name[] = "";
  SSPrintViewName view{name, 0};
  r.views = &view;
  r.viewCount = 1;
  r.colourDevice = 1;
  r.deviceKind = 1;
  r.printerKind = "PostScript";
  r.fontWord = SS_GET_DEF_FONT_INFO(ctx)->word;
  r.firstPage = 1;
  r.lastPage = 9999;
  r.finishTextA = "bench.ps";
  r.finishTextB = "";
  return PrintSS(ctx, &r);
}

// A 10-page job first: the peak it reaches is what the large job is
// measured against.
void BM_PrintSpool100000Cells(benchmark::State& state) {
  SSContext* small = Sheet(430, 1);
  Print(small);
  const long smallPeak = PeakKilobytes();
  ssFreeSSXObj(small);
  SSContext* ctx = Sheet(2000, 50);
  const long before = PeakKilobytes();
  for (auto _ : state) Print(ctx);
  state.counters["peak_over_10_pages_MB"] =
      (PeakKilobytes() - std::max(before, smallPeak)) / 1024.0;
  std::ifstream in(gKeptSpool, std::ios::binary);
  in.seekg(0, std::ios::end);
  state.counters["spool_MB"] = static_cast<double>(in.tellg()) / (1 << 20);
  ssFreeSSXObj(ctx);
}
BENCHMARK(BM_PrintSpool100000Cells)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SpoolToPostScript100000Cells(benchmark::State& state) {
  if (gKeptSpool.empty()) {
    SSContext* ctx = Sheet(2000, 50);
    Print(ctx);
    ssFreeSSXObj(ctx);
  }
  std::ifstream in(gKeptSpool, std::ios::binary);
  const std::string spool((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t size = 0;
  for (auto _ : state) {
    bool complete = false;
    size = hosttest::PrintSpoolAsPostScript(spool, &complete).size();
    if (!complete) state.SkipWithError("the spool did not read to its end");
  }
  state.counters["postscript_MB"] = static_cast<double>(size) / (1 << 20);
}
BENCHMARK(BM_SpoolToPostScript100000Cells)->Unit(benchmark::kMillisecond)->Iterations(3);

// One page of 50 rows x 20 columns with row and column headers, grid
// lines, every cell bordered, eight 3 x 3 shaded blocks (each alone in its
// rows, so one fill each) and labels spilling over two empty neighbours:
// the job's time, and the polyline calls its layers make, counted by the
// double that the link puts before the host's TmPolyline.
void BM_PrintLayeredPage(benchmark::State& state) {
  SSContext* ctx = Sheet(0, 0);
  SSView* view = ViewOf(ctx);
  for (int c = 0; c < 20; ++c) view->colWidths[c] = 4;
  SSPageSetup& setup = ctx->docGlobals->pageSetup;
  // At half size the document's 14-point rows and columns fit one page.
  setup.printFlags = (setup.printFlags & ~pageflag::kScaleMask) | pageflag::kFixedScale | 50;
  setup.printFlags |= pageflag::kPrintHeaders;
  setup.gridFlags |= kPrintGridLines;
  ctx->docGlobals->gridStyle = 1;  // dotted inner lines
  uint8_t sides[16] = {};
  for (int s = 0; s < 4; ++s) sides[4 * s] = 1, sides[4 * s + 2] = 253;
  for (int r = 0; r < 50; ++r)
    for (int c = 0; c < 20; ++c) {
      const SSCoord at{r, static_cast<int16_t>(c), 0};
      const uint32_t id = PutCell(ctx, 0, &at, 200, r + c * 0.5, 0, 0, 0);
      ssSetCellBorders(ctx, CellPtr(ctx, id), sides);
      // The labels' neighbours: blanked, they stay as empty cells with
      // their borders.
      if (r % 6 == 4 && (c == 15 || c == 16)) PutCell(ctx, 0, &at, 998, 0, 0, 0, 0);
    }
  for (int r = 4; r < 50; r += 6) {
    const SSCoord at{r, 14, 0};
    const uint32_t id =
        PutCell(ctx, 0, &at, 201, 0.0,
                static_cast<int32_t>(mkshared(ctx, "a label over two columns")), 0, 0);
    ssSetCellBorders(ctx, CellPtr(ctx, id), sides);
  }
  for (int block = 0; block < 8; ++block)
    for (int r = 6 * block; r < 6 * block + 3; ++r)
      for (int c = 0; c < 3; ++c)
        ssSetCellShadeParts(ctx, CellPtr(ctx, GetCell(ctx, 9 * (block % 2) + c, r, 0)), 2, 3, 254);
  int printed = 0;
  for (auto _ : state) {
    gPolylines = {};
    printed = Print(ctx, true) == 0 ? 1 : 0;
  }
  state.counters["polyline_calls"] = gPolylines.calls;
  state.counters["inner_grid_calls"] = gPolylines.innerGrid;
  state.counters["shading_fills"] = gPolylines.shadingFills;
  state.counters["printed"] = printed;
  state.counters["pages"] = static_cast<double>(hosttest::ReadPrintSpool(gKeptSpool).pages.size());
  ssFreeSSXObj(ctx);
}
BENCHMARK(BM_PrintLayeredPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
