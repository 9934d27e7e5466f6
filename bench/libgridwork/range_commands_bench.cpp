// The range queries the chart engine and the menus run over large
// selections: the vector values of 100,000 numbers (1183, as numbers and as
// texts), the range state of a whole sheet of 100,000 cells in 1,000
// formats (1027), the recursive precedents of a chain of 32,766 formulas
// (1058) and the trimming of 100,000 formatted-empty cells (function 32).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "commands/cell_values.h"
#include "commands/format_commands.h"
#include "commands/range_commands.h"
#include "host/tasks.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

// Owns one context from construction to destruction, so a benchmark's sheet goes with its scope;
// the MoxData values built beside it are freed by hand.
class Sheet {
 public:
  Sheet() {
    // The static makes the host start once per process, though BM_DeleteEmptyCells builds a new
    // Sheet in each iteration.
    static TaskId task = WqHostStart("range-commands-bench");
    ctx_ = initSS(task);
  }
  ~Sheet() { ssFreeSSXObj(ctx_); }
  SSContext* ctx() const { return ctx_; }
  // Fills A1..J10000 with row * 10 + column, so the values run from 0 to 99,999 without a repeat;
  // J10000 gets 9999 * 10 + 9.
  void Numbers(int kind = 200) {
    for (int32_t row = 0; row < 10000; ++row)
      for (int column = 0; column < 10; ++column) {
        const SSCoord at{row, static_cast<int16_t>(column), 0};
        PutCell(ctx_, kPutCheckLimit, &at, kind, row * 10 + column, 0, 0, 0);
      }
  }

 private:
  SSContext* ctx_ = nullptr;
};

// Puts the range text in slot 0 and the flag in slot 1; the caller frees the array.
MoxData Args(const char* text, int flag) {
  MoxData a = WqAddStrToArray(WqMakeArray(0), 0, text);
  return WqAddIntToArray(a, 1, flag);
}

void BM_VectorValues(benchmark::State& state) {
  Sheet sheet;
  sheet.Numbers();
  MoxData args = Args("A1..J10000", static_cast<int>(state.range(0)));
  // Freeing the result is inside the timed loop, so its cost counts too.
  for (auto _ : state) WqFreeData(SSMoxGetRangeVectorVals(sheet.ctx(), args));
  state.SetItemsProcessed(state.iterations() * 100000);
  WqFreeData(args);
}
BENCHMARK(BM_VectorValues)->ArgName("as_text")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RangeStateWholeSheet(benchmark::State& state) {
  Sheet sheet;
  sheet.Numbers();
  SSContext* ctx = sheet.ctx();
  // 1,000 formats: every hundredth cell gets a style and precision of its own.
  for (int i = 0; i < 1000; ++i) {
    MoxData style = WqAddIntToArray(WqAddIntToArray(WqMakeArray(0), 0, 3), 1, i % 16);
    MoxData info = WqWriteArray(WqMakeArray(3), 2, style);
    if (i % 2 == 1) info = WqWriteArray(info, 1, WqAddIntToArray(WqMakeArray(0), 0, 1));
    // Ten rows apart in a ten-column block: i = 3 gives A31, and the last, i = 999, gives A9991,
    // still inside the filled rows.
    const std::string cell = "A" + std::to_string(i * 10 + 1);
    MoxData text = WqMakeStrData(-1, cell.c_str());
    SSMoxSetCellAttrInfo(ctx, text, info);
    WqFreeData(text);
    WqFreeData(info);
  }
  MoxData args = Args("A1..ZZ32767", 0);
  for (auto _ : state) WqFreeData(SSGetRangeState(ctx, args));
  WqFreeData(args);
}
BENCHMARK(BM_RangeStateWholeSheet)->Unit(benchmark::kMillisecond);

void BM_PrecedentChain(benchmark::State& state) {
  Sheet sheet;
  SSContext* ctx = sheet.ctx();
  constexpr int32_t kChain = 32766;
  MoxData put = WqAddStrToArray(WqAddStrToArray(WqMakeArray(0), 0, "A2"), 1, "=A1");
  SSMoxPutCell(ctx, put);
  WqFreeData(put);
  // Only A2 is compiled from text; the rows below reuse its formula object by this id.
  const int32_t above = CellPtr(ctx, GetCell(ctx, 0, 1, 0))->objId;
  for (int32_t row = 2; row < kChain; ++row) {
    const SSCoord at{row, 0, 0};
    PutCell(ctx, kPutCheckLimit, &at, 100, 0.0, above, 0, 1);
  }
  const std::string last = "A" + std::to_string(kChain);
  MoxData args = WqAddIntToArray(Args(last.c_str(), 1), 2, 1);
  for (auto _ : state) {
    MoxData list = SSMoxCellRefDir(ctx, args);
    // The last cell, A32766, has A1 to A32765 above it, hence kChain - 1 entries.
    if (WqArraySize(list) != kChain - 1) state.SkipWithError("the chain was not listed whole");
    WqFreeData(list);
  }
  WqFreeData(args);
}
BENCHMARK(BM_PrecedentChain)->Unit(benchmark::kMillisecond);

void BM_DeleteEmptyCells(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // The trim uses up its cells, so each round needs a fresh sheet, built while the clock is
    // stopped.
    auto sheet = std::make_unique<Sheet>();
    sheet->Numbers(204);
    const SSCoord at{0, 0, 0};
    // Replaces the cell at A1 with a number, leaving 99,999 of kind 204.
    PutCell(sheet->ctx(), kPutCheckLimit, &at, 200, 1.0, 0, 0, 0);
    state.ResumeTiming();
    SSMoxPrsRngFuncs(sheet->ctx(), 32, 0);
    state.PauseTiming();
    // J10000 is the last cell filled; an id of 0 means it is gone.
    if (GetCell(sheet->ctx(), 9, 9999, 0) != 0) state.SkipWithError("the empty cells stayed");
    // Freed here because the scope ends after ResumeTiming, which would put the teardown into the
    // measurement.
    sheet.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_DeleteEmptyCells)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace gridwork
