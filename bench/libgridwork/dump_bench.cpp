// The native file's writer and reader over one document of 200,000 cells:
// 100,000 numbers carrying 5,000 distinct attribute strings (fixed style
// with the precision, colour and point size varied) and 100,000 formula
// cells of 100 shared formulas (one ";" line and its "Formula: %d" line,
// then "." lines). Beside it, a document of the other sections: 1,000
// views with their own widths, heights, titles and breaks, 1,000 names,
// 100 objects and 10,000 formatted rows. Counters: MB/s of file text both
// ways and the peak resident size of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <string_view>
#include <vector>

#include "files/dump_reader.h"
#include "files/dump_writer.h"
#include "formula/compiler/compiler.h"
#include "formula/compiler/vocabulary.h"
#include "host/tasks.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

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

// The text with every "@" replaced by the number.
std::string Fill(std::string_view text, int number) {
  std::string out;
  for (const char c : text) out += c == '@' ? std::to_string(number) : std::string(1, c);
  return out;
}

constexpr std::string_view kView =
    "View Start, Name: ~A:V@~\nView Unlocked\nView Top Left: A:A1\nView Open Cell: A:B3\n"
    "View Default Column Width 10\nView Default Row Height: 14\nView Propagate widths: 1\n"
    "View Propagate breaks: 1\nView Propagate heights: 1\n"
    "View Column Widths: A:5 C:6 E:7 G:8 I:9 K:10 M:11 O:12 \n"
    "View Row Heights: 3:20 8:32798 \nView Title Row: 1\nView Page Breaks: 20 40 \n"
    "View Rows Visible: A:1-32767\nView Columns Visible: A:A-ZZ\nView End, Name: ~A:V@~\n";
constexpr std::string_view kName = "Named Range, Name: .N@. Coordinate: A:B@..A:C@\n";
constexpr std::string_view kObject =
    "Graphic Obj Start: ~Button@~\nObject Type: Button\nObject Plane: A:\nObject AppType: 0\n"
    "Object DocType: 0\nObject Attrs: Hidden:0, Locked:1, Print:1, Link:0, NoBorder:0\n"
    "Object Property: ~Move and don't resize with cells~\nObject MoxMacro: run_go$\n"
    "Object Title: ~ Press me~\nTop Corner A:E2 xoff = 0.250000 yoff = 0.500000\n"
    "Bot Corner A:F3 xoff = 0.000000 yoff = 0.000000\nObject X Loc: 4000\nObject Y Loc: 1000\n"
    "Object Width : 1000\nObject Height : 1000\nObject ClipMode: 15\nObject Proportional: 0\n"
    "Object Centered: 0\nObject_Source_Info: \"\"\nGraphic Obj End: ~Button@~\n";

// The document of sections, written as a hand-made file would be and then
// once through the writer, so that both runs read and write what a save gives.
const std::string& SectionsText() {
  static const std::string text = [] {
    std::string in =
        "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
        "Spreadsheet Dump Rev 4.41 Line Length 80\n"
        "Attr Table Start\n<(F2|B,TF2|) >\n<(Gf|P14,fg|) >\nAttr Table End\n";
    for (int v = 0; v < 1000; ++v) in += Fill(kView, v);
    for (int r = 1; r <= 10000; ++r)
      in += Fill(r % 2 ? "Format Row A !@:(F2|B,TF2|)  \n" : "Format Row A !@:(Gf|P14,fg|)  \n", r);
    for (int n = 1; n <= 1000; ++n) in += Fill(kName, n);
    for (int o = 0; o < 100; ++o) in += Fill(kObject, o);
    in += "(DN||) A!A1: 1\n*END SPREADSHEETS\n";
    SSContext* ctx = initSS(Task());
    Setup(ctx);
    ssLoadDumpText(ctx, in, 0);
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
  const std::string& text = state.range(0) == 0 ? DocumentText() : SectionsText();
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
  for (size_t at = text.find("\n<"); at != std::string::npos; at = text.find("\n<", at + 1))
    ++table;
  state.counters["attr_strings"] = static_cast<double>(table);
  if (state.range(0) == 1) {
    // What the writer gave back of the hand-made sections.
    for (const char* key :
         {"\nView Start", "\nNamed Range", "\nGraphic Obj Start", "\nFormat Row"}) {
      size_t n = 0;
      for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
      state.counters[key + 1] = static_cast<double>(n);
    }
  }
  state.counters["peak_RSS_MB"] = PeakMB();
}
// Argument 0: the document of cells; 1: the document of sections.
BENCHMARK(BM_DumpLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DumpSave(benchmark::State& state) {
  const std::string& text = state.range(0) == 0 ? DocumentText() : SectionsText();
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
BENCHMARK(BM_DumpSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
