// The built-in call frame: what one CallBuiltin costs around a handler that
// does nothing (frame marker pushed, descriptor saved and positioned, trap
// armed, frame popped, descriptor restored), the same with one number
// argument through SUM, and SUM over a whole column of 32,766 number cells
// (the range walk and the cell reads), each inside an evaluation's armed
// calculation point as the evaluator makes the calls. One context serves
// every run.
#include <benchmark/benchmark.h>

#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/fp_recovery.h"
#include "host/tasks.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

SSContext* context() {
  static SSContext* ctx = initSS(WqHostStart("call-frame-bench"));
  return ctx;
}

GW_BUILTIN_HANDLER(nothingHandler) { return 1.0; }

double call(SSContext* ctx, int16_t row, SSBuiltinHandler handler) {
  int text = 0, numberStyle[2] = {0, 0};
  MoxData style = 0, array = 0;
  SSRange* range = nullptr;
  return CallBuiltin(ctx, &text, row, handler, nullptr, &style, &array, &range, numberStyle);
}

// Inside an evaluation, whose calculation point the call shares.
void BM_CallBuiltinOverhead(benchmark::State& state) {
  SSContext* ctx = context();
  SSFpRecovery evaluation(ctx, kFpCalculation);
  for (auto _ : state) {
    ssCalcPushFrame(ctx);
    benchmark::DoNotOptimize(call(ctx, 49, &nothingHandler));
  }
}
BENCHMARK(BM_CallBuiltinOverhead);

// Outside any evaluation: the call arms a point of its own.
void BM_CallBuiltinOverheadOwnPoint(benchmark::State& state) {
  SSContext* ctx = context();
  for (auto _ : state) {
    ssCalcPushFrame(ctx);
    benchmark::DoNotOptimize(call(ctx, 49, &nothingHandler));
  }
}
BENCHMARK(BM_CallBuiltinOverheadOwnPoint);

void BM_SumOfOneNumber(benchmark::State& state) {
  SSContext* ctx = context();
  const double one = 1.0;
  SSFpRecovery evaluation(ctx, kFpCalculation);
  for (auto _ : state) {
    ssCalcPushFrame(ctx);
    CalcPush(ctx, &one, 0);
    benchmark::DoNotOptimize(call(ctx, 49, ssBuiltinHandler(49)));
  }
}
BENCHMARK(BM_SumOfOneNumber);

void BM_SumOverAColumn(benchmark::State& state) {
  SSContext* ctx = context();
  constexpr int kCells = 32766;
  for (int r = 0; r < kCells; ++r) {
    const SSCoord a{r, 1, 0};
    PutCell(ctx, kPutNoCheck, &a, 200, r % 7, 0, 0, 0);
  }
  const SSRange column{0, kCells - 1, 1, 0, 1, 0};
  double sum = 0.0;
  SSFpRecovery evaluation(ctx, kFpCalculation);
  for (auto _ : state) {
    ssCalcPushFrame(ctx);
    ssCalcPushRange(ctx, column);
    sum = call(ctx, 49, ssBuiltinHandler(49));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCells);
  state.counters["sum"] = sum;
}
BENCHMARK(BM_SumOverAColumn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
