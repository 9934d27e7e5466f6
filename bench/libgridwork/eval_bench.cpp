// Evaluating simple formulas: 100,000 cells of the form =A{i}*2+1 (four
// columns of 25,000 rows over one column of numbers), entered in automatic
// mode so that they wait obsolete, then each computed with CalcCell. Only the
// computing is timed; the figure is time per formula.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formula/compiler/compiler.h"
#include "formula/eval/evaluator.h"
#include "formula/formula_links.h"
#include "host/tasks.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

constexpr int kRows = 25000;
constexpr int kColumns = 4;  // formulas in B..E

// ids and at run in parallel: entry i is one formula cell's id and its position, both of which
// CalcCell needs. The context belongs to whoever called enter and is freed there.
struct Entered {
  SSContext* ctx;
  std::vector<uint32_t> ids;
  std::vector<SSCoord> at;
};

// Builds a new context on each call, under one task shared by all calls. The numbers go in before
// the formulas that read them.
Entered enter() {
  static TaskId task = WqHostStart("eval-bench");
  Entered e{initSS(task), {}, {}};
  // Set before any cell is put, so that the formulas are entered under this mode.
  e.ctx->docGlobals->calcMode = 1;
  std::vector<char> buf;
  for (int row = 0; row < kRows; ++row) {
    const SSCoord a{row, 0, 0};
    PutCell(e.ctx, kPutCheckLimit, &a, 200, row * 0.5, 0, 0, 0);
  }
  for (int column = 1; column <= kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      const std::string text = "=A" + std::to_string(row + 1) + "*2+1";
      buf.assign(text.begin(), text.end());
      buf.push_back('\0');
      int32_t msg = 0;
      int16_t pos = 0;
      // GetExp takes the column before the row, the reverse of SSCoord's order below.
      const uint32_t f =
          GetExp(e.ctx, buf.data(), static_cast<int16_t>(column), row, 0, &msg, &pos);
      const SSCoord a{row, static_cast<int16_t>(column), 0};
      // The value starts at 0.0 and the compiled formula's id goes in the integer argument; the
      // result comes later, from CalcCell.
      e.ids.push_back(PutCell(e.ctx, kPutCheckLimit, &a, 100, 0.0, static_cast<int32_t>(f), 0, 1));
      e.at.push_back(a);
    }
  }
  return e;
}

void BM_EvaluateSimpleFormulas(benchmark::State& state) {
  double checksum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Entered e = enter();
    state.ResumeTiming();
    // The formulas read only column A and never each other, so the order of computing does not
    // affect the results.
    for (size_t i = 0; i < e.ids.size(); ++i)
      CalcCell(e.ctx, e.ids[i], e.at[i].column, e.at[i].row, e.at[i].sheet);
    state.PauseTiming();
    checksum = 0;
    // With row * 0.5 in column A, each formula gives row + 1: row 3 holds 1.5 and gives 4. A
    // column adds up to 312,512,500 and all four to 1,250,050,000; a cell left at 0.0 would lower
    // the sum.
    for (uint32_t id : e.ids) checksum += CellPtr(e.ctx, id)->value;
    // This takes the context, so it has to run before the context is freed.
    ssForgetFormulaLang(e.ctx);
    ssFreeSSXObj(e.ctx);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(kRows) * kColumns;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  // The rate is formulas per second; inverted, it reads as seconds per formula.
  state.counters["per_formula"] =
      benchmark::Counter(n * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["checksum"] = checksum;
}
BENCHMARK(BM_EvaluateSimpleFormulas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace gridwork
