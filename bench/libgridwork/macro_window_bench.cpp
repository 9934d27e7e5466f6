// Macro commands of the sheet window on the paint benchmark's server
// (1280 x 1024): the cursor-down key sent as a macro's logical key until
// the display pass has drawn the moved cell cursor (XSync included), the
// selection of 1,000 ranges given as an array of texts, and a macro's paste
// of a copied 100,000-cell block from the call until its outcome can be
// read (the loop's turn at the paste's message included).
#include <benchmark/benchmark.h>

#include <string>

#include "commands/mox_dispatch.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "interaction/message_loop.h"
#include "model/cell_store.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "restructure/transfers.h"
#include "sheet_window_bench.h"

namespace gridwork {
namespace {

constexpr int32_t kDownKey = 49;
constexpr int32_t kUpKey = 48;

void BM_LogicalKeyFromMacro(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  ctx->curWin->currentCell = SSCoord{2, 2, 0};
  bench::DisplayPass(ctx);
  MoxData down = WqAddIntToArray(WqMakeArray(0), 0, kDownKey);
  MoxData up = WqAddIntToArray(WqMakeArray(0), 0, kUpKey);
  bool goingDown = true;  // down, then up: the cursor stays on screen
  for (auto _ : state) {
    WqFreeData(SSMoxDoIt(ctx, 1049, goingDown ? down : up, 0, 0, 0, 0));
    bench::DisplayPass(ctx);
    goingDown = !goingDown;
  }
  if (ctx->curWin->currentCell.row != 2 && ctx->curWin->currentCell.row != 3)
    state.SkipWithError("the key did not move the cursor");
  WqFreeData(down);
  WqFreeData(up);
}
BENCHMARK(BM_LogicalKeyFromMacro)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_SelectThousandRanges(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  MoxData texts = WqMakeArray(1000);
  for (int i = 0; i < 1000; ++i) {
    // Disjoint two-by-two blocks down columns B..C and E..F.
    const int row = (i % 500) * 3 + 1;
    const std::string text = i < 500 ? "B" + std::to_string(row) + "..C" + std::to_string(row + 1)
                                     : "E" + std::to_string(row) + "..F" + std::to_string(row + 1);
    texts = WqAddStrToArray(texts, i, text.c_str());
  }
  MoxData args = WqAddIntToArray(WqMakeArray(0), 0, 1);
  args = WqAddArrayToArray(args, 1, texts);
  for (auto _ : state) WqFreeData(SSMoxDoIt(ctx, 1205, args, 0, 0, 0, 0));
  if (InfoMarks(ctx, 1) != 1000) state.SkipWithError("not every range was selected");
  WqFreeData(args);
}
BENCHMARK(BM_SelectThousandRanges)->Unit(benchmark::kMillisecond);

// 1,000 rows of 100 columns of numbers, below what the window shows.
void FillBlock(SSContext* ctx) {
  static bool filled = false;
  if (filled) return;
  filled = true;
  for (int r = 2000; r < 3000; ++r)
    for (int c = 0; c < 100; ++c) {
      const SSCoord at{r, static_cast<int16_t>(c), 0};
      PutCell(ctx, kPutNoCheck, &at, 200, r * 100.0 + c, 0, 0, 0);
    }
}

// Takes the task's messages until a transfer message; false when none comes
// within a second.
bool NextTransfer() {
  for (;;) {
    int32_t type = 0;
    if (WqTimedGetMessage(1000, nullptr, nullptr, &type, nullptr, nullptr) != 0) return false;
    if (type == msgtype::kTransfer) return true;
    WqMessageAbsorbed();
  }
}

MoxData Texts(const char* text) { return WqAddStrToArray(WqMakeArray(0), 0, text); }

void BM_MacroPaste100000Cells(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  FillBlock(ctx);
  MoxData source = Texts("A2001..CV3000");
  MoxData target = Texts("A4001");
  MoxData outcome = WqAddIntToArray(WqMakeArray(0), 0, 14);
  WqFreeData(SSMoxDoIt(ctx, 1121, source, 0, 0, 0, 0));
  bool pasted = true, failed = false;
  for (auto _ : state) {
    WqFreeData(SSMoxDoIt(ctx, 1123, target, 0, 0, 0, 0));
    // The loop's turn: up to the paste's own message (X events of the
    // window may come first), run as the loop runs it.
    if (!NextTransfer()) {
      pasted = false;
      break;
    }
    ssDoWinXferPaste(ctx);
    WqMessageAbsorbed();
    const MoxData answer = SSMoxDoIt(ctx, 1267, outcome, 0, 0, 0, 0);
    failed = failed || answer != 0;  // a paste that went well leaves no outcome
    WqFreeData(answer);
  }
  const uint32_t last = GetCell(ctx, 99, 4999, 0);
  if (!pasted || failed || last == 0 || CellPtr(ctx, last)->value != 2999 * 100.0 + 99)
    state.SkipWithError("the block was not pasted");
  WqFreeData(source);
  WqFreeData(target);
  WqFreeData(outcome);
}
BENCHMARK(BM_MacroPaste100000Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace gridwork
