// Menu command status: one series of the host's queries (indexes 1 to 450,
// one request stamp) over a selection of 10,000 cells with attributes to
// compare; the selection state is computed once per series.
#include <benchmark/benchmark.h>

#include "host/tasks.h"
#include "interaction/command_status.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/instance_registry.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "shell/instance_life.h"

namespace gridwork {
namespace {

constexpr int kRows = 1000, kColumns = 10;

SSContext* sheet() {
  static SSContext* ctx = [] {
    const TaskId task = WqHostStart("command-status-bench");
    const int32_t uid = SSCreateSSX(task, 1);
    SSContext* c = nullptr;
    SSGetSSXFromUid(uid, &c);
    WqSetTaskSSXData(task, uid, nullptr, nullptr);
    c->docGlobals->calcMode = 0;
    for (int r = 0; r < kRows; ++r)
      for (int col = 0; col < kColumns; ++col) {
        const SSCoord a{r, static_cast<int16_t>(col), 0};
        PutCell(c, kPutNoCheck, &a, 200, r * 10.0 + col, 0, 0, 0);
      }
    const SSRange all{0, kRows - 1, 0, 0, kColumns - 1, 0};
    PutMark(c, &all);
    return c;
  }();
  return ctx;
}

void BM_CmdStatus450OneStamp10000Cells(benchmark::State& state) {
  SSContext* ctx = sheet();
  const int32_t window = ctx->curWin->hostWindow;
  int32_t stamp = 0;
  for (auto _ : state) {
    ++stamp;
    int sum = 0;
    for (int index = 1; index <= 450; ++index)
      sum += SSCmdStatus(nullptr, stamp, nullptr, index, window);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_CmdStatus450OneStamp10000Cells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
