// The structure and sheet commands over large sheets, through the commands
// themselves: the row sort of 32,766 rows of four columns on three keys
// (1152; BM_SortRows in sort_bench.cpp is SortRange alone on the same
// data), clearing and shifting 100,000 cells (1139, 1276), and moving and
// copying a sheet of 100,000 cells (1286, 1295). The cells are put back
// before every iteration, outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "commands/sheet_switch.h"
#include "commands/structure_commands.h"
#include "formula/compiler/vocabulary.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "host/tasks.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "restructure/insert_delete.h"
#include "restructure/range_clear.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

// Like the context it holds, a Sheet is for one benchmark; the host task is static and shared by
// all of them.
struct Sheet {
  SSContext* ctx = nullptr;
  Sheet() {
    static TaskId task = WqHostStart("structure-commands-bench");
    ctx = initSS(task);
    getBlocks(ctx, 1, 1);
    ctx->docGlobals->calcMode = 0;
    // Adds sheets 1 to 3 beside sheet 0; BM_MoveSheetCommand uses index 3 as the last place.
    for (int s = 1; s < 4; ++s) mkplate(ctx, s);
  }
  ~Sheet() {
    // The context must still exist for these two calls, so ssFreeSSXObj follows them.
    ssFreeNameEntries(ctx);
    SSFreePlateGridMap(ctx);
    ssFreeSSXObj(ctx);
  }
  // The sort's data: three columns of numbers with many ties, one of texts.
  void SortData() {
    // The fixed seed gives every refill the same cells, so all iterations sort equal data.
    uint32_t seed = 12345;
    // Returns the whole new state, wrapping at 32 bits. Callers shift it right by 16 because the
    // low bits of such a generator repeat after short cycles.
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int r = 0; r < 32766; ++r) {
      for (int c = 0; c < 3; ++c) {
        const SSCoord a{r, static_cast<int16_t>(c), 0};
        // Column A has at most 50 different values, about 655 rows for each, so the later keys
        // have many ties to settle.
        PutCell(ctx, kPutNoCheck, &a, 200,
                static_cast<double>((next() >> 16) % (c == 0 ? 50 : 1000)), 0, 0, 0);
      }
      const SSCoord t{r, 3, 0};
      const std::string text = "row " + std::to_string((next() >> 16) % 5000);
      PutCell(ctx, kPutNoCheck, &t, 201, 0.0, static_cast<int32_t>(mkshared(ctx, text.c_str())), 0,
              0);
    }
  }
  // 10,000 rows of ten numbers on the sheet.
  void Block(int sheet = 0) {
    for (int32_t row = 0; row < 10000; ++row)
      for (int column = 0; column < 10; ++column) {
        // Row 2, column 3 holds 2 * 10 + 3 = 23, so no two cells of the block are equal.
        const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
        PutCell(ctx, kPutNoCheck, &at, 200, row * 10 + column, 0, 0, 0);
      }
  }
  void Empty(int sheet = 0) {
    const auto s = static_cast<int16_t>(sheet);
    // Spans the full grid of one sheet, as shifted cells can lie outside the area that Block
    // writes.
    const SSRange all{0, kMaxRows - 1, 0, s, static_cast<int16_t>(kMaxColumns - 1), s};
    RangeDelete(ctx, &all, Kind(SSCellKind::kRemove), 1);
  }
};

// The array is taken back from each add call, as the call may return another one. The caller frees
// the result.
MoxData Texts(std::initializer_list<const char*> texts) {
  MoxData a = WqMakeArray(0);
  int i = 0;
  for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
  return a;
}

void BM_SortCommand(benchmark::State& state) {
  Sheet sheet;
  // The empty texts only hold places: the integers below replace items 2, 4 and 6, so the keys
  // read A1 with 0, B1 with 1 and D1 with 0. The range must match the rows and columns of
  // SortData.
  MoxData args = Texts({"A1..D32766", "A1", "", "B1", "", "D1", ""});
  for (int i : {2, 6}) args = WqAddIntToArray(args, i, 0);
  args = WqAddIntToArray(args, 4, 1);
  for (auto _ : state) {
    state.PauseTiming();
    // Without the refill, every iteration after the first would sort rows already in order.
    sheet.SortData();
    state.ResumeTiming();
    SSMoxDoRowSort(sheet.ctx, args);
  }
  WqFreeData(args);
}
BENCHMARK(BM_SortCommand)->Unit(benchmark::kMillisecond);

void BM_ClearCommand(benchmark::State& state) {
  Sheet sheet;
  MoxData args = Texts({"A1..J10000"});
  for (auto _ : state) {
    state.PauseTiming();
    sheet.Block();
    state.ResumeTiming();
    SSMoxClearCells(sheet.ctx, args);
  }
  WqFreeData(args);
}
BENCHMARK(BM_ClearCommand)->Unit(benchmark::kMillisecond);

void BM_InsertCellsCommand(benchmark::State& state) {
  Sheet sheet;
  MoxData range = WqMakeStrData(-1, "A1..A10000");
  MoxData count = WqMakeIntData(1), right = WqMakeIntData(1), after = WqMakeIntData(0);
  for (auto _ : state) {
    state.PauseTiming();
    // The insert pushes the block from A..J to B..K. Block alone would rewrite A..J and leave K
    // filled, adding 10,000 cells to the sheet with every iteration.
    sheet.Empty();
    sheet.Block();
    state.ResumeTiming();
    SSMoxInsertCells(sheet.ctx, range, count, right, after);
  }
  for (MoxData v : {range, count, right, after}) WqFreeData(v);
}
BENCHMARK(BM_InsertCellsCommand)->Unit(benchmark::kMillisecond);

void BM_MoveSheetCommand(benchmark::State& state) {
  Sheet sheet;
  sheet.Block(0);
  MoxData first = WqMakeIntData(0), last = WqMakeIntData(3);
  bool there = false;  // the block's sheet goes to the end and back
  for (auto _ : state) {
    // Moves alternate, 0 to 3 and then 3 to 0, so the block is always at the source index. Both
    // directions are timed, and no undo is needed.
    SSMoxMoveSheet(sheet.ctx, there ? last : first, there ? first : last);
    there = !there;
  }
  WqFreeData(first);
  WqFreeData(last);
}
BENCHMARK(BM_MoveSheetCommand)->Unit(benchmark::kMillisecond);

void BM_CopySheetCommand(benchmark::State& state) {
  Sheet sheet;
  sheet.Block(0);
  MoxData source = WqMakeIntData(0), target = WqMakeIntData(1), views = WqMakeIntData(0);
  for (auto _ : state) {
    SSMoxCopySheet(sheet.ctx, source, target, views);
    state.PauseTiming();
    // Covers all of sheet 1, the copy's target. Deleting it untimed keeps the number of sheets
    // from growing with the iterations.
    SSRange copy{0, kMaxRows - 1, 0, 1, static_cast<int16_t>(kMaxColumns - 1), 1};
    DeleteSheets(sheet.ctx, &copy);
    state.ResumeTiming();
  }
  for (MoxData v : {source, target, views}) WqFreeData(v);
}
BENCHMARK(BM_CopySheetCommand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
