// The native file's writer and reader over one document of 200,000 cells:
// 100,000 numbers carrying 5,000 distinct attribute strings (fixed style
// with the precision, colour and point size varied) and 100,000 formula
// cells of 100 shared formulas (one ";" line and its "Formula: %d" line,
// then "." lines). Counters: MB/s of file text both ways and the peak
// resident size of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "files/dump_reader.h"
#include "files/dump_writer.h"
#include "formula/compiler.h"
#include "formula/vocabulary.h"
#include "host/tasks.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/context_init.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

TaskId Task() {
  static TaskId task = WqHostStart("dump-bench");
  return task;
}

void Setup(SSContext* ctx) {
  getBlocks(ctx, 1, 1);
  ctx->argSeparator = ',';
  ctx->commentChar = ';';
  ctx->numFormat.decimal = '.';
}

// The document text, built once through the writer.
const std::string& DocumentText() {
  static const std::string text = [] {
    SSContext* ctx = initSS(Task());
    Setup(ctx);
    std::vector<uint32_t> formulas;
    for (int f = 0; f < 100; ++f) {
      std::string t = "=" + std::to_string(f) + "+1";
      std::vector<char> b(t.begin(), t.end());
      b.push_back('\0');
      int32_t msg = 0;
      int16_t pos = 0;
      formulas.push_back(GetExp(ctx, b.data(), 0, 0, 0, &msg, &pos));
    }
    for (int row = 0; row < 10000; ++row) {
      for (int col = 0; col < 20; ++col) {
        SSCoord a{row, static_cast<int16_t>(col), 0};
        if (col < 10) {
          const uint32_t id = PutCell(ctx, kPutNoCheck, &a, 200, row * 0.5 + col, 0, 0, 0);
          const int k = (row * 10 + col) % 5000;
          SSAttrSet set{};
          set.font = MakeFontWord(255, 8 + k % 50, 3, 3, 7);
          set.style = 3u | (static_cast<uint32_t>(k / 50 % 10) << 8);
          set.bits = setbit::kFont | setbit::kStyle | setbit::kColor | (k / 500 + 1);
          CellPtr(ctx, id)->attr = ssMergedAttrDex(ctx, &set, 0);
        } else {
          const uint32_t f = formulas[static_cast<size_t>((row + col) % 100)];
          PutCell(ctx, kPutNoCheck, &a, 100, 1.0, static_cast<int32_t>(f), 0, 0);
        }
      }
    }
    std::string out;
    dump::DumpDocumentText(ctx, 4.41, 1, 80, &out);
    ssFreeSSXObj(ctx);
    return out;
  }();
  return text;
}

double PeakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_DumpLoad(benchmark::State& state) {
  const std::string& text = DocumentText();
  for (auto _ : state) {
    state.PauseTiming();
    SSContext* ctx = initSS(Task());
    Setup(ctx);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ssLoadDumpText(ctx, text, 0));
    state.PauseTiming();
    ssFreeSSXObj(ctx);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  size_t table = 0;
  for (size_t at = text.find("\n<"); at != std::string::npos; at = text.find("\n<", at + 1)) ++table;
  state.counters["attr_strings"] = static_cast<double>(table);
  state.counters["peak_RSS_MB"] = PeakMB();
}
BENCHMARK(BM_DumpLoad)->Unit(benchmark::kMillisecond);

void BM_DumpSave(benchmark::State& state) {
  const std::string& text = DocumentText();
  SSContext* ctx = initSS(Task());
  Setup(ctx);
  ssLoadDumpText(ctx, text, 0);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out;
    dump::DumpDocumentText(ctx, 4.41, 1, 80, &out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["peak_RSS_MB"] = PeakMB();
  ssFreeSSXObj(ctx);
}
BENCHMARK(BM_DumpSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
