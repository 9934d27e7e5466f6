// The format dialogs' commands over 100,000 number cells (A1..J10000) with
// the undo journal recording: bold set over the block (1293), an outline
// with inner lines, the common attributes read back (1292), and bold over
// the whole columns A..J (their column formats and the used area). Each set
// alternates between two values, so every iteration changes every cell.
#include <benchmark/benchmark.h>

#include "commands/attr_change_set.h"
#include "commands/format_commands.h"
#include "host/tasks.h"
#include "model/cell_store.h"
#include "model/formats/colour_table.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

class Block {
 public:
  Block() {
    static TaskId task = WqHostStart("format-commands-bench");
    ctx_ = initSS(task);
    for (int32_t row = 0; row < 10000; ++row)
      for (int column = 0; column < 10; ++column) {
        const SSCoord at{row, static_cast<int16_t>(column), 0};
        PutCell(ctx_, kPutCheckLimit, &at, 200, row * 10 + column, 0, 0, 0);
      }
    UndoStart(ctx_, 5);  // the journal's file is made before the timing
    UndoEnd(ctx_);
  }
  ~Block() { ssFreeSSXObj(ctx_); }
  SSContext* ctx() const { return ctx_; }

 private:
  SSContext* ctx_ = nullptr;
};

MoxData Ints(std::initializer_list<int> values) {
  MoxData a = WqMakeArray(0);
  int i = 0;
  for (int v : values) a = WqAddIntToArray(a, i++, v);
  return a;
}

MoxData Line(int kind) {
  MoxData a = WqAddIntToArray(WqMakeArray(0), 0, kind);
  return WqAddStrToArray(a, 1, kWorkAreaForeground);
}

// [null, [bold]]
MoxData BoldInfo(int bold) { return WqWriteArray(WqMakeArray(2), 1, Ints({bold})); }

// [[outline, top, bottom, left, right]]: the outline of the kind, inner
// lines of another kind for each of the two sets.
MoxData OutlineInfo(int kind) {
  MoxData borders = WqMakeArray(0);
  for (int i = 0; i < 5; ++i)
    borders = WqWriteArray(borders, i, Line(i == 0 ? kind : kind == 2 ? 1 : 4));
  return WqWriteArray(WqMakeArray(1), 0, borders);
}

void RunSet(benchmark::State& state, const char* range, MoxData (*info)(int), int a, int b) {
  Block block;
  MoxData text = WqMakeStrData(-1, range);
  MoxData infos[2] = {info(a), info(b)};
  // Every cell takes each set: the last cell's attributes alternate.
  SSContext* ctx = block.ctx();
  const uint32_t last = GetCell(ctx, 9, 9999, 0);
  SSMoxSetCellAttrInfo(ctx, text, infos[0]);
  const uint16_t first = CellPtr(ctx, last)->attr;
  SSMoxSetCellAttrInfo(ctx, text, infos[1]);
  if (CellPtr(ctx, last)->attr == first) state.SkipWithError("the set changed nothing");
  int i = 0;
  for (auto _ : state) {
    SSMoxSetCellAttrInfo(ctx, text, infos[i++ & 1]);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  for (MoxData m : infos) WqFreeData(m);
  WqFreeData(text);
}

void BM_SetBoldBlock(benchmark::State& state) { RunSet(state, "A1..J10000", BoldInfo, 1, 0); }
BENCHMARK(BM_SetBoldBlock)->Unit(benchmark::kMillisecond);

void BM_SetOutlineBlock(benchmark::State& state) { RunSet(state, "A1..J10000", OutlineInfo, 2, 3); }
BENCHMARK(BM_SetOutlineBlock)->Unit(benchmark::kMillisecond);

void BM_SetBoldColumns(benchmark::State& state) { RunSet(state, "A..J", BoldInfo, 1, 0); }
BENCHMARK(BM_SetBoldColumns)->Unit(benchmark::kMillisecond);

void BM_GetAttrInfoBlock(benchmark::State& state) {
  Block block;
  MoxData text = WqMakeStrData(-1, "A1..J10000");
  MoxData bold = BoldInfo(1);
  SSMoxSetCellAttrInfo(block.ctx(), WqMakeStrData(-1, "A1..J5000"), bold);
  for (auto _ : state) {
    MoxData info = SSMoxGetCellAttrInfo(block.ctx(), text, 0);
    benchmark::DoNotOptimize(info);
    WqFreeData(info);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  WqFreeData(bold);
  WqFreeData(text);
}
BENCHMARK(BM_GetAttrInfoBlock)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
