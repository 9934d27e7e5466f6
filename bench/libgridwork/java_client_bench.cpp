// The Java client's cell tracking: noting 1,000,000 cell changes (500
// columns by 2,000 rows) in a window's column bit sets, and the flush road
// of 10,000 changed cells (17 columns by 589 rows) with a 60 x 25 pane:
// each batch collected and encoded in the host's buffer form, as the link
// sends it. The counters give the batches and the cells per batch.
#include <benchmark/benchmark.h>

#include "commands/java/java_bridge.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "model/java_client/java_client_rec.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

// A context whose one window has a client; the task serves it.
SSContext* ServedContext() {
  static TaskId task = WqHostStart("java-client-bench");
  static SSContext* ctx = [] {
    SSContext* c = initSS(task);
    TaskInfo[task].flags |= WQ_TASK_BOUND;
    c->curWin->hostWindow = 1;
    c->curWin->javaClientId = 1 << 16 | 1;
    JavaCreateTaskInfo(c, c->curWin);
    return c;
  }();
  return ctx;
}

void BM_NoteOneMillionCellChanges(benchmark::State& state) {
  SSContext* ctx = ServedContext();
  for (auto _ : state) {
    for (int row = 0; row < 2000; ++row)
      for (int column = 0; column < 500; ++column) JavaNoteCell(ctx, column, row, 0);
    state.PauseTiming();
    SSFreeJavaInfo(ctx, ctx->curWin);
    JavaCreateTaskInfo(ctx, ctx->curWin);
    state.ResumeTiming();
  }
  state.counters["notes"] = 1e6;
}
BENCHMARK(BM_NoteOneMillionCellChanges)->Unit(benchmark::kMillisecond);

void BM_FlushTenThousandCellsPaneFirst(benchmark::State& state) {
  SSContext* ctx = ServedContext();
  int64_t batches = 0;
  int64_t cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SSJavaClientRec* rec = ctx->curWin->javaClient;
    for (int row = 0; row < 589; ++row)
      for (int column = 0; column < 17; ++column) JavaNoteCell(ctx, column, row, 0);
    if (rec->panes == nullptr) {
      rec->panes = static_cast<SSRange*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSRange)));
      rec->panes[0] = SSRange{0, 24, 0, 0, 59, 0};
      rec->paneCount = 1;
    }
    rec->loadState = kJavaInitialLoad | kJavaMorePending;
    state.ResumeTiming();
    for (;;) {
      const MoxData batch = SSJVGetCells(ctx, 0);
      if (batch == 0) break;
      int32_t length = 0;
      void* encoded = MoxWriteDataToBuf(batch, &length);
      benchmark::DoNotOptimize(encoded);
      ++batches;
      cells += WqArraySize(batch);
      MoxDestroyDataBuf(encoded);
      WqFreeData(batch);
    }
  }
  state.counters["batches"] =
      benchmark::Counter(static_cast<double>(batches), benchmark::Counter::kAvgIterations);
  state.counters["cells_per_batch"] =
      batches != 0 ? static_cast<double>(cells) / static_cast<double>(batches) : 0;
  state.counters["us_per_batch"] = benchmark::Counter(
      static_cast<double>(batches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlushTenThousandCellsPaneFirst)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
