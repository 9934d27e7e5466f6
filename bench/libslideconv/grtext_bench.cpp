// Writing and reading the graphics text format: a document of 100,000 object segments (lines,
// polylines, rectangles, ellipses and groups of them, with changing attributes and layers) is
// written to memory and read back from memory. Throughput is the text's bytes per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_doc.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/gr_text.h"

namespace slideconv {
namespace {

constexpr int kSegments = 100000;

void addPath(GEstate* ge, Thing* t, int n, int x, int y) {
  t->paths = model::resizeArray<GEpath>(ge, nullptr, 1);
  t->path_count = 1;
  GEpath& p = t->paths[0];
  p = GEpath{};
  p.point_count = n;
  p.points = model::resizeArray<GEpoint>(ge, nullptr, n);
  for (int i = 0; i < n; ++i) p.points[i] = {x + (i * 137) % 900, y + (i * 251) % 700};
  if (n == 5) p.points[4] = p.points[0];
}

Thing* shape(GEstate* ge, int i) {
  static const ThingKind kinds[] = {ThingKind::LINE, ThingKind::POLYLINE, ThingKind::RECTANGLE,
                                    ThingKind::ELLIPSE};
  const ThingKind kind = kinds[i % 4];
  Thing* t = makeThing(ge, kind, &ge->def_attrs);
  const int x = ge->origin_x + (i * 37) % 8000, y = ge->origin_y + (i * 53) % 10000;
  addPath(ge, t, kind == ThingKind::LINE ? 2 : kind == ThingKind::POLYLINE ? 3 + i % 9 : 5, x, y);
  t->attrs.fillFore = 1 + i % 7;
  t->attrs.thickness = 1 + i % 3;
  if (i % 5 == 0) t->attrs.size = 120000 + (i % 4) * 20000;
  t->layer = (i / 50) % 3;
  if (GEellipse* e = ellipseData(t)) e->start_angle = (i * 10) % 3600;
  if (GErect* r = rectData(t)) r->radius_x = r->radius_y = i % 4 * 10;
  calcExtents(ge, t);
  return t;
}

// A document of kSegments segments: shapes, every tenth a group of four more.
void build(BenchDoc& doc) {
  GEstate* ge = doc.ge;
  int made = 0;
  for (int page = 0; made < kSegments; ++page) {
    cvtAppendPage(ge, doc.rec, &ge->def_attrs);
    for (int i = 0; i < 1000 && made < kSegments; ++i) {
      if (made % 10 == 0 && made + 5 <= kSegments) {
        Thing* g = makeThing(ge, ThingKind::GROUP, &ge->def_attrs);
        for (int k = 0; k < 4; ++k) tAddToGroup(ge, g, shape(ge, made + k), -1);
        calcExtents(ge, g);
        cvtAddToPaintList(ge, g, -1);
        made += 5;
      } else {
        cvtAddToPaintList(ge, shape(ge, made), -1);
        ++made;
      }
    }
  }
}

void BM_GraphicsTextWrite(benchmark::State& state) { timeGraphicsTextWrite(state, build); }
BENCHMARK(BM_GraphicsTextWrite)->Unit(benchmark::kMillisecond);

void BM_GraphicsTextRead(benchmark::State& state) {
  const std::string text = graphicsTextOf(build);
  // The reader reports nothing for text the writer wrote.
  std::size_t bytes = 0;
  for (auto _ : state) {
    BenchDoc doc;
    doc.rec->mem_in_size = static_cast<std::int32_t>(text.size());
    if (grRead(doc.ge, doc.rec, text.data(), 0) != 0) std::abort();
    bytes += text.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["segments"] = kSegments;
}
BENCHMARK(BM_GraphicsTextRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slideconv
