// The numerical cores of the matrix and regression functions: LU
// decomposition with substitution and the inverse of an n x n matrix (n up
// to 256, the largest normal matrix a fit makes), and LINEARFIT over a
// column of 32,000 points, the most a fit takes, with one and with eight x
// variables and statistics (each point's x cells read through the cell
// store, twice with statistics). One context serves every run.
#include <benchmark/benchmark.h>

#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/fp_recovery.h"
#include "functions/linear_algebra.h"
#include "host/tasks.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

SSContext* context() {
  static SSContext* ctx = initSS(WqHostStart("math-bench"));
  return ctx;
}

// A diagonally dominant matrix, refilled before each decomposition.
void Fill(double** a, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) a[i][j] = i == j ? n + 1.0 : 1.0 / (1 + i + j);
}

void BM_LuInverse(benchmark::State& state) {
  SSContext* ctx = context();
  const int32_t n = static_cast<int32_t>(state.range(0));
  MatrixHolder a(ctx, n, n);
  MatrixHolder y(ctx, n, n);
  VectorHolder<int32_t> indx(ctx, n);
  for (auto _ : state) {
    state.PauseTiming();
    Fill(a.get(), n);
    state.ResumeTiming();
    double d = 0;
    ludcmp(ctx, a.get(), n, indx.get(), &d);
    inv_ludcmped(ctx, a.get(), y.get(), n, indx.get());
    benchmark::DoNotOptimize(y[0][0]);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_LuInverse)->RangeMultiplier(4)->Range(4, 256)->Complexity(benchmark::oNCubed);

// y in column 0, x variables in columns 1.. of rows 0-31999.
void PutFitData(SSContext* ctx, int variables) {
  static int made = 0;
  for (int32_t r = 0; r < 32000; ++r) {
    for (int c = made; c <= variables; ++c) {
      SSCoord at{r, static_cast<int16_t>(c), 0};
      PutCell(ctx, kPutCheckLimit, &at, 200, c == 0 ? 3.0 + r % 7 : (r * (c + 3)) % 101, 0, 0, 0);
    }
  }
  if (variables + 1 > made) made = variables + 1;
}

void BM_LinearfitColumn(benchmark::State& state) {
  SSContext* ctx = context();
  const int variables = static_cast<int>(state.range(0));
  const double stats = static_cast<double>(state.range(1));
  PutFitData(ctx, variables);
  const SSRange y{0, 31999, 0, 0, 0, 0};
  const SSRange x{0, 31999, 1, 0, static_cast<int16_t>(variables), 0};
  SSFpRecovery evaluation(ctx, kFpCalculation);
  for (auto _ : state) {
    ssCalcPushFrame(ctx);
    ssCalcPushRange(ctx, y);
    ssCalcPushRange(ctx, x);
    const double one = 1.0;
    CalcDoPush(ctx, &one, 0, 0);
    CalcDoPush(ctx, &stats, 0, 0);
    int text = 0, numberStyle[2] = {0, 0};
    MoxData style = 0, array = 0;
    SSRange* range = nullptr;
    CallBuiltin(ctx, &text, 139, Zbuiltins[139].handler, nullptr, &style, &array, &range,
                numberStyle);
    WqFreeData(array);
  }
  state.SetItemsProcessed(state.iterations() * 32000);
}
BENCHMARK(BM_LinearfitColumn)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
