// The dependency grid: registering ranges (distinct ones, and one range
// shared by many formulas), and the sense scan along a long chain of direct
// dependents and across many range records covering one cell. Formula cells
// are number cells given a formula kind, which is all the grid reads.
#include <benchmark/benchmark.h>

#include <vector>

#include "formula/recalc/dependency_grid.h"
#include "host/tasks.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

SSContext* freshContext() {
  static TaskId task = WqHostStart("grid-bench");
  return initSS(task);
}

void freeContext(SSContext* ctx) {
  SSFreePlateGridMap(ctx);
  ssFreeSSXObj(ctx);
}

uint32_t formulaCell(SSContext* ctx, int column, int row) {
  SSCoord a{row, static_cast<int16_t>(column), 0};
  const uint32_t id = PutCell(ctx, kPutNoCheck, &a, 200, 0.0, 0, 0, 0);
  CellPtr(ctx, id)->kind = 100;
  return id;
}

// Clears what a scan marked: the queue's nodes and the obsolete flags.
void drain(SSContext* ctx) {
  SSObsList& q = ctx->queues.natural;
  while (SSObsNode* n = q.first) {
    q.first = n->next;
    ssMakeCellObs(ctx, static_cast<uint32_t>(n->cellId), 0);
    ssUnlinkCellFromObsList(ctx, n);
  }
  q.last = nullptr;
}

void BM_RegisterDistinctRanges(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    SSContext* ctx = freshContext();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      // Ten-row ranges in 50 columns; the cell ids stand for their formulas.
      const SSRange r{(i / 50) * 3,
                      (i / 50) * 3 + 9,
                      static_cast<int16_t>(i % 50),
                      0,
                      static_cast<int16_t>(i % 50),
                      0};
      ssAddRngToGrid(ctx, &r);
      ssAddRngBackPtr(ctx, 100000 + i, &r);
    }
    state.PauseTiming();
    freeContext(ctx);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RegisterDistinctRanges)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RegisterSharedRange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const SSRange r{0, 999, 0, 0, 0, 0};
  for (auto _ : state) {
    state.PauseTiming();
    SSContext* ctx = freshContext();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      ssAddRngToGrid(ctx, &r);
      ssAddRngBackPtr(ctx, 100000 + i, &r);
    }
    state.PauseTiming();
    freeContext(ctx);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RegisterSharedRange)->Arg(10000)->Unit(benchmark::kMillisecond);

// Times the sense scan from the input cell over its `dependents` (the queued
// cells drained outside the timing), then frees the context.
void timeSenseScans(benchmark::State& state, SSContext* ctx, uint32_t input, int dependents) {
  for (auto _ : state) {
    ssSenseScan(ctx, input);
    state.PauseTiming();
    drain(ctx);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * dependents);
  freeContext(ctx);
}

void BM_SenseScanChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SSContext* ctx = freshContext();
  const uint32_t input = formulaCell(ctx, 100, 0);
  CellPtr(ctx, input)->kind = 200;
  uint32_t prev = input;
  for (int i = 0; i < n; ++i) {
    const uint32_t id = formulaCell(ctx, i / 32000, i % 32000);
    CellPtr(ctx, prev)->bkptr = static_cast<int32_t>(id);
    CellPtr(ctx, prev)->flags |= cellflag::kInlineDependent;
    prev = id;
  }
  timeSenseScans(state, ctx, input, n);
}
BENCHMARK(BM_SenseScanChain)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SenseScanOverlappingRanges(benchmark::State& state) {
  // k formulas each using rows 0..i of column 0: all cover A1.
  const int k = static_cast<int>(state.range(0));
  SSContext* ctx = freshContext();
  SSCoord a1{0, 0, 0};
  const uint32_t input = PutCell(ctx, kPutNoCheck, &a1, 200, 1.0, 0, 0, 0);
  for (int i = 0; i < k; ++i) {
    const uint32_t f = formulaCell(ctx, 1 + i / 30000, i % 30000);
    const SSRange r{0, i, 0, 0, 0, 0};
    ssAddRngToGrid(ctx, &r);
    ssAddRngBackPtr(ctx, f, &r);
  }
  timeSenseScans(state, ctx, input, k);
}
BENCHMARK(BM_SenseScanOverlappingRanges)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
