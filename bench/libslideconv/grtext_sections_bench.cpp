// Writing and reading a graphics text document of text boxes and images: 50,000 text boxes of
// two runs each (the second bold) and 20 images of 300 x 200 pixels at 8 bits with masks, about
// 10 MB of text, written to memory and read back from memory; and RUN packing and unpacking of
// image rows. Throughput is bytes of text (or of rows) per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_doc.h"
#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "graphics/model_alloc.h"
#include "graphics/text/text_box_strings.h"
#include "textformat/gr_text.h"
#include "textformat/run_packing.h"

namespace slideconv {
namespace {

// Two pairs of benchmarks share their input makers. For the document pair, build puts boxes made
// of runs, and images, onto pages; it runs before the timed loops, which then write that document
// or read its text again and again. The row pair works on plain byte rows without a document, and
// the unpacking half first packs its rows outside the timing.
constexpr int kBoxes = 50000;
// Each page takes at most one image, so there must be at least this many pages: 50,000 boxes at
// 1,000 a page make 50. With 19,000 boxes or fewer some images would be left out.
constexpr int kImages = 20;

Thing* run(GEstate* ge, int i, int bold) {
  Thing* r = makeThing(ge, ThingKind::TEXT, &ge->def_attrs);
  GEtext* t = textData(r);
  const std::string s =
      (bold ? ", and the second run of it, which is bold, " : "This is text box number ") +
      std::to_string(i) + (bold ? " words" : " of the document");
  // The extra zeroed element ends the string; length below does not count it.
  t->chars = model::zeroedArray<TXStr>(ge, std::int64_t(s.size()) + 1);
  // Going through unsigned char keeps a byte above 127 from turning negative when it is widened.
  for (std::size_t k = 0; k < s.size(); ++k) t->chars[k] = static_cast<unsigned char>(s[k]);
  t->length = static_cast<std::int32_t>(s.size());
  r->attrs.bold = bold;
  return r;
}

Thing* box(GEstate* ge, int i) {
  Thing* b = makeThing(ge, ThingKind::TEXTBOX, &ge->def_attrs);
  const int x = ge->origin_x + (i * 37) % 8000, y = ge->origin_y + (i * 53) % 10000;
  // The box starts as a single point; calcExtents runs once both runs are in, since the extents
  // depend on the contents.
  b->bounds = GEbox{x, y, x, y};
  addStrToTextBox(ge, b, run(ge, i, 0), -1);
  addStrToTextBox(ge, b, run(ge, i, 1), -1);
  calcExtents(ge, b);
  return b;
}

Thing* image(GEstate* ge, int i) {
  Thing* t = makeThing(ge, ThingKind::IMAGE, &ge->def_attrs);
  t->attrs.fillType = t->attrs.fillValue = 0;
  GEimage* im = imageData(t);
  im->width = 300, im->rows = 200, im->depth = 8, im->cmap = 1;
  im->row_bytes = image::rowBytesOf(im->width, 8);
  // Zeroed, so any padding after the 300th byte of a row stays 0. In the fill below, row 16,
  // column 40 of image 1 gets (2 + 2 + 1) * 7 = 35, and one pixel in five gets 1 more. Later
  // images pass 255 and wrap in the cast: 399 becomes 143.
  im->pixels = model::zeroedArray<std::uint8_t>(ge, im->rows * im->row_bytes);
  // Smooth bands with noise: what photographs reduced to 8 bits look like to the coders.
  for (int r = 0; r < im->rows; ++r)
    for (int c = 0; c < im->width; ++c)
      im->pixels[r * im->row_bytes + c] =
          static_cast<std::uint8_t>((r / 8 + c / 20 + i) * 7 + ((r * 31 + c * 17) % 5 == 0));
  im->mask_row_bytes = image::monoRowBytes(im->width);
  im->mask = model::zeroedArray<std::uint8_t>(ge, im->rows * im->mask_row_bytes);
  // Every mask bit is set, the padding bits included.
  std::memset(im->mask, 0xFF, std::size_t(im->rows * im->mask_row_bytes));
  const int x = ge->origin_x + i * 100, y = ge->origin_y;
  im->outline.points = model::resizeArray<GEpoint>(ge, nullptr, 5);
  // The fifth point repeats the first to close the outline. Its 3000 by 2000 units keep the
  // proportions of the 300 by 200 pixels.
  const GEpoint pts[5] = {{x, y}, {x + 3000, y}, {x + 3000, y + 2000}, {x, y + 2000}, {x, y}};
  std::copy(pts, pts + 5, im->outline.points);
  im->outline.point_count = 5;
  calcExtents(ge, t);
  return t;
}

void build(BenchDoc& doc) {
  GEstate* ge = doc.ge;
  colormapInit(ge);
  MakeNewCmap(ge, doc.rec);
  // The images name map 1 in their cmap field, so that map is loaded before any of them is made.
  mlLoadWqImDefCmap(ge, doc.rec, 1);
  int boxes = 0;
  for (int page = 0; boxes < kBoxes; ++page) {
    cvtAppendPage(ge, doc.rec, &ge->def_attrs);
    // boxes is both the running total and the number written into the text, so numbering carries
    // on across pages.
    for (int i = 0; i < 1000 && boxes < kBoxes; ++i) cvtAddToPaintList(ge, box(ge, boxes++), -1);
    if (page < kImages) cvtAddToPaintList(ge, image(ge, page), -1);
  }
}

void BM_TextBoxesAndImagesWrite(benchmark::State& state) { timeGraphicsTextWrite(state, build); }
BENCHMARK(BM_TextBoxesAndImagesWrite)->Unit(benchmark::kMillisecond);

void BM_TextBoxesAndImagesRead(benchmark::State& state) {
  const std::string text = graphicsTextOf(build);
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Held by pointer so that the document can be freed at a chosen point, while the timing is
    // paused.
    auto doc = std::make_unique<BenchDoc>();
    // grRead is given no length, so the size has to be in the record before the call.
    doc->rec->mem_in_size = static_cast<std::int32_t>(text.size());
    state.ResumeTiming();
    if (grRead(doc->ge, doc->rec, text.data(), 0) != 0) std::abort();
    bytes += text.size();
    state.PauseTiming();
    doc.reset();  // freeing the document read is not reading
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["text_MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_TextBoxesAndImagesRead)->Unit(benchmark::kMillisecond);

// Rows of 8-bit image bands: runs of a few bytes between literal stretches.
std::vector<std::uint8_t> rows(int count, int rowBytes) {
  // The value rises by 5 every 24 bytes, and every seventh byte may be raised by 1 or 2: byte 28
  // is 5 + 1 = 6. A row of 300 bytes is 12.5 bands, so every other row starts in the middle of
  // one.
  std::vector<std::uint8_t> v(std::size_t(count) * std::size_t(rowBytes));
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<std::uint8_t>((i / 24) * 5 + (i % 7 == 0 ? i % 3 : 0));
  return v;
}

void BM_RunPack(benchmark::State& state) {
  const int rowBytes = 300, count = 200;
  const std::vector<std::uint8_t> src = rows(count, rowBytes);
  // Twice the row's size leaves room for rows that grow when packed. Each row overwrites the one
  // before.
  std::vector<std::uint8_t> packed(2 * rowBytes);
  std::uint8_t work[kRunWorkBytes];
  for (auto _ : state) {
    for (int r = 0; r < count; ++r) {
      int length = 0;
      packRUN(nullptr, src.data() + r * rowBytes, packed.data(), rowBytes, &length, work);
      benchmark::DoNotOptimize(length);
    }
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(src.size()));
}
BENCHMARK(BM_RunPack);

void BM_RunUnpack(benchmark::State& state) {
  const int rowBytes = 300, count = 200;
  const std::vector<std::uint8_t> src = rows(count, rowBytes);
  // Packed rows differ in length, so each has its own buffer and an entry in lengths, which
  // unpackRUN needs to know where its input ends.
  std::vector<std::vector<std::uint8_t>> packed(count, std::vector<std::uint8_t>(2 * rowBytes));
  std::vector<int> lengths(count);
  std::uint8_t work[kRunWorkBytes];
  for (int r = 0; r < count; ++r)
    packRUN(nullptr, src.data() + r * rowBytes, packed[std::size_t(r)].data(), rowBytes,
            &lengths[std::size_t(r)], work);
  std::vector<std::uint8_t> out(src.size());
  for (auto _ : state) {
    for (int r = 0; r < count; ++r)
      unpackRUN(nullptr, packed[std::size_t(r)].data(), lengths[std::size_t(r)],
                out.data() + r * rowBytes, rowBytes);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts unpacked bytes, as BM_RunPack does, so the two rates can be compared directly.
  state.SetBytesProcessed(state.iterations() * std::int64_t(src.size()));
}
BENCHMARK(BM_RunUnpack);

}  // namespace
}  // namespace slideconv
