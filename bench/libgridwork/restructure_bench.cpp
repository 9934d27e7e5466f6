// Restructuring workloads: a one-row insert into a sheet of 200,000
// formulas, a cut-move of a block with 10,000 dependents, a paste of
// 100,000 cells, and the common attributes of a whole-sheet selection over
// 100,000 cells and 1,000 row formats. Each iteration undoes its change
// untimed, so every iteration sees the same sheet.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "display/formats/format_ranges.h"
#include "display/formats/range_state.h"
#include "formula/compiler/compiler.h"
#include "formula/compiler/vocabulary.h"
#include "formula/names/named_ranges.h"
#include "formula/range_lists.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "host/tasks.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "restructure/cell_moves.h"
#include "restructure/copy_paste.h"
#include "restructure/insert_delete.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

// Both indexes count from 0, so (27, 4) gives 27 / 26 - 1 = 0 for 'A', 27 % 26 = 1 for 'B', and
// "AB5". Two letters reach no further than column 701, "ZZ".
std::string cellName(int column, int row) {
  std::string col;
  if (column >= 26) col += char('A' + column / 26 - 1);
  col += char('A' + column % 26);
  return col + std::to_string(row + 1);
}

// Holds the context that its destructor frees, so a copy would free it twice. The host task is
// static: later Sheets get a new context on the same task.
struct Sheet {
  SSContext* ctx = nullptr;
  Sheet() {
    static TaskId task = WqHostStart("restructure-bench");
    ctx = initSS(task);
    getBlocks(ctx, 1, 1);
    ctx->argSeparator = ',';
    ctx->commentChar = ';';
    ctx->numFormat.decimal = '.';
    ctx->numFormat.thousands = ',';
    ctx->docGlobals->calcMode = 0;
  }
  ~Sheet() {
    // These two calls still take the context, so they come before ssFreeSSXObj.
    ssFreeNameEntries(ctx);
    SSFreePlateGridMap(ctx);
    ssFreeSSXObj(ctx);
  }
  void number(int column, int row, double v) {
    const SSCoord a{row, static_cast<int16_t>(column), 0};
    PutCell(ctx, kPutNoCheck, &a, 200, v, 0, 0, 0);
  }
  // GetExp gets a writable, zero-terminated buffer with a plus sign in front: "A1+3" goes in as
  // "+A1+3". Column comes before row here, while SSCoord puts the row first. A result of 0 stores
  // nothing, and the cell stays as it was.
  void formula(int column, int row, const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.insert(buffer.begin(), '+');
    buffer.push_back('\0');
    int32_t msg = 0;
    int16_t pos = -1;
    const uint32_t f = GetExp(ctx, buffer.data(), static_cast<int16_t>(column), row, 0, &msg, &pos);
    const SSCoord a{row, static_cast<int16_t>(column), 0};
    if (f != 0) PutCell(ctx, kPutNoCheck, &a, 100, 0.0, static_cast<int32_t>(f), 0, 0);
  }
};

void BM_InsertOneRowInto200000Formulas(benchmark::State& state) {
  Sheet s;
  constexpr int kRows = 20000;
  for (int r = 0; r < kRows; ++r) {
    s.number(0, r, r);
    // The ten formulas of a row refer to column A of that row, so the insert at row 10,000 has
    // half of them, 100,000, below it.
    for (int c = 1; c <= 10; ++c) s.formula(c, r, cellName(0, r) + "+" + std::to_string(c));
  }
  for (auto _ : state) {
    SSRange at{kRows / 2, kRows / 2, 0, 0, 0, 0};
    InsertRows(s.ctx, &at, 1);
    state.PauseTiming();
    SSRange row = at;
    DeleteRows(s.ctx, &row);
    state.ResumeTiming();
  }
  state.counters["formulas"] = kRows * 10;
}
BENCHMARK(BM_InsertOneRowInto200000Formulas)->Unit(benchmark::kMillisecond);

void BM_CutMoveBlockWith10000Dependents(benchmark::State& state) {
  Sheet s;
  for (int r = 0; r < 100; ++r) s.number(0, r, r);
  // Dependents fill columns C and D, 5,000 rows each: i = 5000 lands in D1 as "A1*2". Each of the
  // 100 moved cells has 100 dependents.
  for (int i = 0; i < 10000; ++i) s.formula(2 + i / 5000, i % 5000, cellName(0, i % 100) + "*2");
  const SSRange home{0, 99, 0, 0, 0, 0};
  // Ranges list first row, last row, first column and sheet, last column and sheet. This is
  // F1..F100, clear of the dependents in C and D.
  const SSRange away{0, 99, 5, 0, 5, 0};
  for (auto _ : state) {
    SSRange target = away;
    DoPasteCut(s.ctx, &home, &target, 0);
    state.PauseTiming();
    SSRange back = home;
    DoPasteCut(s.ctx, &away, &back, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CutMoveBlockWith10000Dependents)->Unit(benchmark::kMillisecond);

void BM_Paste100000Cells(benchmark::State& state) {
  Sheet s;
  for (int r = 0; r < 100; ++r)
    for (int c = 0; c < 100; ++c) s.number(c, r, r * 100 + c);
  // The clipboard is set by hand, without a copy command: a source of 100 by 100 cells.
  s.ctx->docGlobals->clipState = 1;
  s.ctx->docGlobals->clipRange = SSRange{0, 99, 0, 0, 99, 0};
  // 1,000 rows by 100 columns, ten times the source's height, starting below its last row so that
  // the two never overlap.
  const SSRange target{200, 1199, 0, 0, 99, 0};
  for (auto _ : state) MultiPaste(s.ctx, &target, 0, 0);
  state.counters["cells"] = 100000;
}
BENCHMARK(BM_Paste100000Cells)->Unit(benchmark::kMillisecond);

void BM_RangeStateOfWholeSheet(benchmark::State& state) {
  Sheet s;
  for (int r = 0; r < 1000; ++r)
    for (int c = 0; c < 100; ++c) s.number(c, r, r + c);
  SSAttrSet bold{};
  bold.font = MakeFontWord(255, 255, 1, 3, 7);
  bold.style = 0xFFFF;
  bold.bits = setbit::kFont;
  for (int r = 2000; r < 3000; ++r) {
    // Columns 0 to 701 make this a whole row. The formatted rows lie below the 1,000 rows of
    // cells, so no row has both.
    const SSRange row{r, r, 0, 0, 701, 0};
    ssSetRowColAttr(s.ctx, &row, &bold);
  }
  SSRange whole{0, 32766, 0, 0, 701, 0};
  // The list points at whole, which must outlive the loop.
  SSRangeList list{1, &whole};
  for (auto _ : state) {
    SSRangeState out{};
    ssGetRangeState(s.ctx, &list, &out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RangeStateOfWholeSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
