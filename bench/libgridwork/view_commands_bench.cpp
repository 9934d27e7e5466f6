// View and width commands as a macro issues them: every column's width set
// (1148 over A..ZZ) with automatic row heights on, over 10,000 rows of
// wrapped text, until the display pass has given the rows their heights and
// drawn the window; and the description of a view with 1,000 rows of their
// own height and 702 columns of their own width (1267 function 26).
#include <benchmark/benchmark.h>

#include <string>

#include "commands/mox_dispatch.h"
#include "display/column_widths.h"
#include "display/row_col_sizes.h"
#include "host/macro_values.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/preferences.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "sheet_window_bench.h"

namespace gridwork {
namespace {

constexpr int kRows = 10000;

MoxData WidthArgs(const char* columns, int width) {
  MoxData a = WqAddStrToArray(WqMakeArray(0), 0, columns);
  return WqAddIntToArray(a, 1, width);
}

void BM_AllColumnWidthsWithAutomaticRowHeights(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  const uint32_t text = mkshared(ctx, "alpha beta gamma delta epsilon zeta eta theta iota kappa");
  for (int32_t row = 0; row < kRows; ++row) {
    const SSCoord at{row, 0, 0};
    PutCell(ctx, kPutCheckLimit, &at, 201, 0.0, static_cast<int32_t>(text), 0, 0);
    ssSetCellAlign(ctx, CellPtr(ctx, GetCell(ctx, 0, row, 0)), 0, 0, 1);
  }
  SSAutoResizeRows = 1;
  MoxData narrow = WidthArgs("A-ZZ", 12), wide = WidthArgs("A-ZZ", 20);
  bool toggle = false;
  for (auto _ : state) {
    WqFreeData(SSMoxDoIt(ctx, 1148, toggle ? narrow : wide, 0, 0, 0, 0));
    bench::DisplayPass(ctx);
    toggle = !toggle;
  }
  if (GetColWidth(ctx, 701) != (toggle ? 20 : 12)) state.SkipWithError("the widths did not change");
  SSAutoResizeRows = 0;
  WqFreeData(SSMoxDoIt(ctx, 1150, WqAddStrToArray(WqMakeArray(0), 0, "A-ZZ"), 0, 0, 0, 0));
  WqFreeData(narrow);
  WqFreeData(wide);
}
BENCHMARK(BM_AllColumnWidthsWithAutomaticRowHeights)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_DescriptionOfAViewWithOwnSizes(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  for (int32_t row = 0; row < 2000; row += 2) SetRowHeight(ctx, row, row, 0, 20, 1);
  for (int column = 0; column < 702; ++column) SetColWidth(ctx, column, 5 + column % 7, 0);
  MoxData function = WqMakeIntData(26), current = WqMakeStrData(-1, "");
  int32_t rows = 0;
  for (auto _ : state) {
    MoxData info = SSMoxDoIt(ctx, 1267, function, current, 0, 0, 0);
    rows = WqArraySize(WqArrayFromArray(info, 5));
    WqFreeData(info);
  }
  if (rows < 1000) state.SkipWithError("the rows of their own height are missing");
  WqFreeData(function);
  WqFreeData(current);
}
BENCHMARK(BM_DescriptionOfAViewWithOwnSizes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
