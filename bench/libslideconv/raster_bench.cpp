// Rasteriser and recording speed: a 10 x 7.5 inch page of 500 shapes at 300 dpi (gradient
// rectangles and ellipses, polylines, 50 page-wide 40-mil strokes, and 20 text boxes when a
// display is there), one page-wide diagonal stroke with the memory its fill map takes, outlines
// far thicker than the page, the bitmap
// grown column by column against one sized right, and 100,000 ten-point polylines recorded into
// an SE file.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_doc.h"
#include "graphics/colours/colormap.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/text/text_box_strings.h"
#include "graphics/thing.h"
#include "pictures/font_access.h"
#include "pictures/raster_frame.h"
#include "pictures/raster_primitives.h"
#include "pictures/raster_records.h"
#include "runtime/font_metrics.h"
#include "runtime/se_device.h"

namespace slideconv {
namespace {

struct PageDoc : BenchDoc {
  explicit PageDoc(int res) {
    cvtAppendPage(ge, rec, &ge->def_attrs);
    rec->res_x = rec->res_y = res;
    rec->image_depth = 24;
    rec->lang_dir = GW_SOURCE_DIR "/runtime/data/eng";
    GEprint& p = ge->base_print;
    p.page_x = p.page_y = 0;
    p.page_width = 10000;
    p.page_height = 7500;
    grGetTempColor(ge, 0, 255, 255, 0, 0, 0, &red);
    grGetTempColor(ge, 255, 0, 255, 0, 0, 0, &green);
    grGetTempColor(ge, 0, 0, 0, 255, 0, 0, &black);
  }
  Thing* shape(ThingKind kind, std::initializer_list<GEpoint> pts) {
    Thing* t = makeThing(ge, kind, &ge->def_attrs);
    GEpath* path = model::zeroedArray<GEpath>(ge, 1);
    path->point_count = static_cast<int>(pts.size());
    path->points = model::zeroedArray<GEpoint>(ge, path->point_count);
    int i = 0;
    for (const GEpoint& p : pts) path->points[i++] = p;
    t->paths = path;
    t->path_count = 1;
    t->attrs.shadowKind = 0;
    t->attrs.leftArrow = t->attrs.rightArrow = t->attrs.marker = 0;
    cvtAddToPaintList(ge, t, -1);
    return t;
  }
  void clearImages() {
    GEgroup* g = groupData(ge->paint_group);
    while (g->count > 0 && g->members[g->count - 1]->kind == ThingKind::IMAGE) {
      removeFromGroup(ge, ge->paint_group, g->count - 1);  // disposes of the image
    }
  }
  int red = 0, green = 0, black = 0;
};

void stroke(PageDoc& d, Thing* t, int thickness, int colour) {
  t->attrs.thickness = thickness;
  t->attrs.lineFore = t->attrs.lineBack = colour;
  t->attrs.lineType = 0;
  t->attrs.lineValue = 5;
  t->attrs.fillType = t->attrs.fillValue = 0;
}

void BM_RenderPage(benchmark::State& state) {
  PageDoc d(300);
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> x(0, 9000), y(0, 6500), size(100, 1000);
  for (int i = 0; i < 330; ++i) {
    const int x1 = x(gen), y1 = y(gen), x2 = x1 + size(gen), y2 = y1 + size(gen);
    Thing* t = d.shape(i % 2 ? ThingKind::RECTANGLE : ThingKind::POLYLINE,
                       {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
    t->attrs.fillType = 2 + i % 3;  // vertical, radial and rectangular gradients
    t->attrs.fillValue = 1;
    t->attrs.fillFore = d.red;
    t->attrs.fillBack = d.green;
    t->attrs.thickness = 0;
  }
  for (int i = 0; i < 100; ++i) {
    std::vector<GEpoint> pts;
    Thing* t = d.shape(ThingKind::POLYLINE, {});
    gfree(d.ge, t->paths[0].points);
    t->paths[0].point_count = 10;
    t->paths[0].points = model::zeroedArray<GEpoint>(d.ge, 10);
    for (int k = 0; k < 10; ++k) t->paths[0].points[k] = {x(gen), y(gen)};
    stroke(d, t, 10, d.black);
  }
  for (int i = 0; i < 50; ++i)
    stroke(d, d.shape(ThingKind::LINE, {{0, 100 + 140 * i}, {10000, 100 + 140 * i}}), 40, d.black);
  const char* display = std::getenv("DISPLAY");
  static char install[] = GW_BINARY_DIR "/install";
  DezoMorvexDir = install;
  d.rec->display_name = display;
  const bool text = display != nullptr && cvtInitFonts(d.rec) == 0;
  for (int i = 0; text && i < 20; ++i)
    CvtText(d.ge, d.rec, x(gen), y(gen), "Helvetica", 18, 0, 0, 0, 0, -1, "Rasterised text");
  for (auto _ : state) {
    if (digitizeDrawing(d.ge, d.rec) != 0) state.SkipWithError("rendering failed");
    state.PauseTiming();
    d.clearImages();
    state.ResumeTiming();
  }
  state.counters["text_boxes"] = text ? 20 : 0;
  if (text) cvt_close_font_cache(d.ge, d.rec);
}
BENCHMARK(BM_RenderPage)->Unit(benchmark::kMillisecond);

void BM_DiagonalStroke(benchmark::State& state) {
  PageDoc d(300);
  stroke(d, d.shape(ThingKind::LINE, {{0, 0}, {10000, 7500}}), 40, d.black);
  std::size_t peak = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const std::size_t before = mallinfo2().uordblks;
    if (digitizeDrawing(d.ge, d.rec) != 0) state.SkipWithError("rendering failed");
    peak = std::max(peak, mallinfo2().uordblks - before);
    state.PauseTiming();
    d.clearImages();
    state.ResumeTiming();
  }
  state.counters["bitmap_MB"] = 3001.0 * 2251 * 3 / 1e6;
}
BENCHMARK(BM_DiagonalStroke)->Unit(benchmark::kMillisecond);

// A rectangle outlined 2^30 mils thick, at 72 and 300 dpi, twenty times: each square of the
// brush along the outline is clipped to the bitmap and paints only what the last one did not.
void BM_ThickRectangle(benchmark::State& state) {
  PageDoc d(static_cast<int>(state.range(0)));
  for (int i = 0; i < state.range(1); ++i)
    stroke(d,
           d.shape(ThingKind::RECTANGLE,
                   {{1000, 1000}, {9000, 1000}, {9000, 6500}, {1000, 6500}, {1000, 1000}}),
           1 << 30, d.black);
  for (auto _ : state) {
    if (digitizeDrawing(d.ge, d.rec) != 0) state.SkipWithError("rendering failed");
    state.PauseTiming();
    d.clearImages();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThickRectangle)
    ->Args({72, 1})
    ->Args({300, 1})
    ->Args({300, 20})
    ->Unit(benchmark::kMillisecond);

// Pixels transferred column by column into a bitmap of width 1 that may grow to 3000 columns,
// against the same transfers into one of 3000 columns from the start.
void BM_GrowBitmap(benchmark::State& state) {
  const bool grow = state.range(0) != 0;
  PageDoc d(300);
  Thing* root = makeThing(d.ge, ThingKind::RECTANGLE, &d.ge->def_attrs);
  const std::int32_t clip[4] = {0, 0, 10000, 7500};
  for (auto _ : state) {
    root->bounds = {0, 0, grow ? 0 : 10000, 7500};
    if (init_bmap(d.ge, d.rec, root, clip) != 0) state.SkipWithError("no bitmap");
    CvtBitmap* b = d.rec->bitmap;
    b->clip_width = 3000;
    for (int x = 0; x < 3000; ++x)
      transfer_pixel(d.ge, d.rec, x, x % b->height, 1, 0, nullptr, 0, 0);
    free_bmap(d.ge, d.rec);
  }
  disposeThing(d.ge, root, 1);
}
BENCHMARK(BM_GrowBitmap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SeRecordPolylines(benchmark::State& state) {
  const std::string path = "/tmp/raster-bench-" + std::to_string(getpid()) + ".se";
  GEpoint pts[10];
  for (int k = 0; k < 10; ++k) pts[k] = {100 * k, 50 * (k % 3)};
  const GEpath line{10, 0, pts, nullptr};
  GEpathattr attr{};
  for (auto _ : state) {
    if (SEinit(path.c_str()) != 0) state.SkipWithError("no SE file");
    se_newpage(0, 8500, 11000, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0);
    for (int i = 0; i < 100000; ++i) wq_se_pline(0, 1, &attr, &line, nullptr, nullptr);
    if (SEterm() != 0) state.SkipWithError("write failed");
  }
  unlink(path.c_str());
}
BENCHMARK(BM_SeRecordPolylines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slideconv
