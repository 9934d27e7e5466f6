// The undo journal and the view spans: a fill of 100,000 cells with and
// without journalling, the undo of that fill, and hiding and revealing one
// row in a view of 1,000 row spans.
#include <benchmark/benchmark.h>

#include "host/tasks.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/view_record.h"
#include "shell/context_init.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

constexpr int kFillCells = 100000;

SSContext* freshContext() {
  static TaskId task = WqHostStart("undo-bench");
  return initSS(task);
}

// 100 columns down 1,000 rows, as a fill of a block does.
void fill(SSContext* ctx) {
  for (int i = 0; i < kFillCells; ++i) {
    SSCoord a{i / 100, static_cast<int16_t>(i % 100), 0};
    PutCell(ctx, kPutCheckLimit, &a, 200, i, 0, 0, 0);
  }
}

void BM_Fill(benchmark::State& state) {
  const bool journal = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    SSContext* ctx = freshContext();
    UndoStart(ctx, journal ? 5 : 1);  // the file is made before the timing
    UndoEnd(ctx);
    state.ResumeTiming();
    UndoStart(ctx, journal ? 5 : 0);
    fill(ctx);
    UndoEnd(ctx);
    state.PauseTiming();
    ssFreeSSXObj(ctx);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFillCells);
}
BENCHMARK(BM_Fill)
    ->ArgName("journal")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The notes alone: what journalling adds to each new cell of a fill.
void BM_NoteNewCells(benchmark::State& state) {
  SSContext* ctx = freshContext();
  for (auto _ : state) {
    UndoStart(ctx, 5);
    for (int i = 0; i < kFillCells; ++i) {
      SSCoord a{i / 100, static_cast<int16_t>(i % 100), 0};
      NoteCell(ctx, &a, nullptr);
    }
    UndoEnd(ctx);
  }
  state.SetItemsProcessed(state.iterations() * kFillCells);
  ssFreeSSXObj(ctx);
}
BENCHMARK(BM_NoteNewCells)->Unit(benchmark::kMillisecond);

void BM_UndoFill(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    SSContext* ctx = freshContext();
    UndoStart(ctx, 5);
    fill(ctx);
    UndoEnd(ctx);
    state.ResumeTiming();
    Undo(ctx);
    state.PauseTiming();
    ssFreeSSXObj(ctx);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoFill)->Unit(benchmark::kMillisecond)->Iterations(5);

// Rows 0, 2, 4 ... visible: 1,000 spans; row 1001 hidden and shown again.
void BM_HideRevealIn1000Spans(benchmark::State& state) {
  SSContext* ctx = freshContext();
  HideRows(ctx, 0, kMaxViewRow - 1);
  for (int32_t r = 0; r < 2000; r += 2) RvlRows(ctx, r, r);
  HideRows(ctx, kMaxViewRow, kMaxViewRow);
  const bool wide = ssCurViewPtr(ctx)->rowSpanCount == 1000;
  for (auto _ : state) {
    HideRows(ctx, 1000, 1000);
    RvlRows(ctx, 1000, 1000);
  }
  if (!wide) state.SkipWithError("the view does not hold 1,000 spans");
  state.SetItemsProcessed(state.iterations() * 2);
  ssFreeSSXObj(ctx);
}
BENCHMARK(BM_HideRevealIn1000Spans)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
