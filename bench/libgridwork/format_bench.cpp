// Number formatting and cell display text over a mix of formats: FmtNumber
// calls per second for each number style and for a rotating mix, and
// NewDspStr calls per second over a sheet of number, text, error and styled
// cells shown on the screen in a column width and unfitted for a file.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "display/formats/display_text.h"
#include "host/tasks.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/formats/number_format.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

SSNumFormat Symbols() {
  SSNumFormat f{};
  f.currency = "$";
  f.thousands = ',';
  f.fill = '*';
  f.decimal = '.';
  f.negative[0] = '(';
  f.negative[1] = ')';
  f.flags = 2;
  return f;
}

// The benchmarks hand both numbers to FmtNumber as they are, while DisplaySheet packs them into
// one cell style.
struct Format {
  int type, precision;
};

// A spread of values: small, large, negative, fractional, exponent-sized.
const std::vector<double>& Values() {
  // Built on the first call and shared afterwards. Callers take their index modulo the size, so
  // entries can be added without touching the loops.
  static const std::vector<double> v = {
      0,    1,      -2.5,          3.14159265,    1234.5, -1234.5, 0.125,   2.675,
      1e-9, 1.5e12, 99999999999.0, 123456789.123, -0.001, 42,      7.0 / 3, 5e20};
  return v;
}

void BM_FmtNumberStyle(benchmark::State& state) {
  const SSNumFormat f = Symbols();
  const Format fmt{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  const std::vector<double>& values = Values();
  char out[kDspTextSize];
  size_t i = 0;
  for (auto _ : state) {
    FmtNumber(&f, values[i++ % values.size()], static_cast<int16_t>(fmt.type), fmt.precision, out,
              kDspTextSize, 0);
    // The text is never read, so this keeps the compiler from dropping the work that produced it.
    benchmark::DoNotOptimize(out);
  }
  // One iteration formats one number, so the item rate is calls per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FmtNumberStyle)
    ->ArgNames({"type", "prec"})
    ->Args({2, 15})
    ->Args({2, 2})
    ->Args({3, 2})
    ->Args({4, 2})
    ->Args({5, 2})
    ->Args({6, 15})
    ->Args({7, 1});

void BM_FmtNumberMix(benchmark::State& state) {
  const SSNumFormat f = Symbols();
  // One counter picks both the format and the value. With 8 formats and 16 values, each format
  // meets the same two values: {2, 15} gets entries 0 and 8, which are 0 and 1e-9. Changing either
  // length changes these pairs.
  static const Format mix[] = {{2, 15}, {3, 2}, {4, 15}, {5, 2}, {6, 0}, {7, 1}, {2, 4}, {16, 0}};
  const std::vector<double>& values = Values();
  char out[kDspTextSize];
  size_t i = 0;
  for (auto _ : state) {
    // The 8 is the length of mix and must change with it.
    const Format& m = mix[i % 8];
    FmtNumber(&f, values[i % values.size()], static_cast<int16_t>(m.type), m.precision, out,
              kDspTextSize, 0);
    ++i;
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FmtNumberMix);

// A sheet of 1,000 cells in a mix of kinds and styles.
class DisplaySheet {
 public:
  DisplaySheet() {
    // Static, so the host is started once however many sheets the runs build.
    static TaskId task = WqHostStart("format-bench");
    ctx_ = initSS(task);
    SSSetDefaultColors(ctx_, &ctx_->docGlobals->colorTable);
    static const Format styles[] = {{0, 0}, {2, 15}, {3, 2}, {5, 2}, {6, 0},
                                    {7, 1}, {4, 3},  {8, 1}, {1, 0}, {10, 2}};
    const std::vector<double>& values = Values();
    for (int i = 0; i < 1000; ++i) {
      // Ten cells to a row: i = 123 lands in row 12, column 3.
      SSCoord a{i / 10, static_cast<int16_t>(i % 10), 0};
      uint32_t id = 0;
      // The last column holds text, 100 of the 1,000 cells.
      if (i % 10 == 9) {
        const std::string text = "text " + std::to_string(i);
        id = PutCell(ctx_, kPutCheckLimit, &a, 201, 0,
                     static_cast<int32_t>(mkshared(ctx_, text.c_str())), 0, 0);
      } else {
        id = PutCell(ctx_, kPutCheckLimit, &a, 200,
                     values[i % values.size()] + (i % 7 == 3 ? 36000 : 0), 0, 0, 0);
        const Format& s = styles[i % 10];
        // The type goes in the low byte and the precision above it: {3, 2} becomes 3 | 512 = 515.
        // Type 0 leaves the cell as PutCell made it.
        if (s.type != 0)
          ssSetCellStyle(ctx_, CellPtr(ctx_, id), static_cast<uint32_t>(s.type | s.precision << 8));
        // Hits i = 7, 57, 107 and so on, 20 cells in all, each already holding a number and a
        // style.
        if (i % 50 == 7) CellPtr(ctx_, id)->kind = 108;
      }
      ids_.push_back(id);
    }
  }
  ~DisplaySheet() { ssFreeSSXObj(ctx_); }
  SSContext* ctx() { return ctx_; }
  const std::vector<uint32_t>& ids() const { return ids_; }

 private:
  SSContext* ctx_;
  std::vector<uint32_t> ids_;
};

// The sheet is built before the timed loop, so only the display calls are measured.
void BM_NewDspStr(benchmark::State& state) {
  DisplaySheet sheet;
  const int width = static_cast<int>(state.range(0));
  // A negative width selects the unfitted file form: 10 and 6 give screen 1, -1 gives 0.
  const int screen = width >= 0 ? 1 : 0;
  char out[kDspTextSize];
  size_t i = 0;
  for (auto _ : state) {
    NewDspStr(sheet.ctx(), sheet.ids()[i++ % sheet.ids().size()], nullptr, width, out, screen);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewDspStr)->ArgName("width")->Arg(10)->Arg(6)->Arg(-1);

}  // namespace
}  // namespace gridwork
