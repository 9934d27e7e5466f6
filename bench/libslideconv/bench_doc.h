// The benchmarks' document: a graphics model with its conversion record, made ready for
// converting and freed with everything it holds; the graphics text written from it, and that
// writing timed; and the reader's walk over records in memory timed in a fresh import state of
// the filter.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "../../tests/libslideconv/records/record_bytes.h"
#include "driver/ole_services.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/graphics_doc.h"
#include "graphics/model_alloc.h"
#include "records/ppt_info.h"
#include "textformat/gr_text.h"

namespace slideconv {

using BenchDoc = GraphicsDoc;

// The document written to memory in the graphics text format, from a fresh conversion record.
inline std::string writeGraphicsText(BenchDoc& doc) {
  mlCleanupCvt(doc.ge, doc.rec);
  mlInit(doc.ge, doc.rec);
  char* buf = nullptr;
  std::int32_t len = 0;
  if (grWrite(doc.ge, doc.rec, &buf, &len) != 0) std::abort();
  std::string text(buf, std::size_t(len));
  gfree(doc.ge, buf);
  return text;
}

// The graphics text of a document that `build` fills.
template <class Build>
std::string graphicsTextOf(Build build) {
  BenchDoc doc;
  build(doc);
  return writeGraphicsText(doc);
}

// Times writing a document that `build` fills (outside the timing) as graphics text.
template <class Build>
void timeGraphicsTextWrite(benchmark::State& state, Build build) {
  BenchDoc doc;
  build(doc);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = writeGraphicsText(doc);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// Times the reader's walk over `records` (a container given whole), each iteration in a new import
// state whose document atom (a 4:3 page) was read first; `count` reads the result from the state.
// Making, reading the document atom, counting and releasing lie outside the timing.
template <class Count>
void timeImportWalk(benchmark::State& state, const testing::Bytes& records, Count count) {
  using testing::Bytes;
  using testing::Cat;
  using testing::U16s;
  using testing::U32s;
  const Bytes document = testing::Cont97(
      1000, {testing::Rec97(
                1001, Cat({U32s({5760, 4320, 5760, 4320, 1, 1, 0, 0}), U16s({0, 0}), Bytes(4)}))});
  for (auto _ : state) {
    state.PauseTiming();
    pptInfo* info = InitPPT(compdoc::driver::func_table);
    testing::Walk(document);
    state.ResumeTiming();
    testing::Walk(records);
    state.PauseTiming();
    count(info);
    pptReleaseImport(info);
    state.ResumeTiming();
  }
}

}  // namespace slideconv
