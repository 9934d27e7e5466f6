// Row and column formats on the painting path and under restructuring:
// getEmptyCellDex lookups per second on a sheet of 5,000 formatted rows
// (each with slots) and 200 formatted columns; the insert fix-up at row 0
// and at column 0 of a sheet of 10,000 formatted rows of 20 slots each;
// GetRangeBorders of a whole-column selection over 100,000 cells.
#include <benchmark/benchmark.h>

#include <vector>

#include "display/borders/range_borders.h"
#include "display/formats/format_ranges.h"
#include "formula/range_lists.h"
#include "host/tasks.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/formats/cell_formats.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

class FormattedSheet {
 public:
  FormattedSheet(int rows, int rowStep, int slots, int columns) {
    static TaskId task = WqHostStart("rowcol-format-bench");
    ctx_ = initSS(task);
    mkplate(ctx_, 0);
    for (int i = 0; i < rows; ++i) {
      const int row = i * rowStep;
      AddFormatToRowCol(ctx_, 0, 1, row, static_cast<uint16_t>(2 + i % 50));
      for (int c = slots - 1; c >= 0; --c)
        addCellToRowList(ctx_, nullptr, 0, row, c, static_cast<uint16_t>(60 + c));
    }
    for (int i = 0; i < columns; ++i)
      AddFormatToRowCol(ctx_, 0, 0, i * 3 + 1, static_cast<uint16_t>(100 + i % 50));
  }
  ~FormattedSheet() { ssFreeSSXObj(ctx_); }
  SSContext* ctx() const { return ctx_; }

 private:
  SSContext* ctx_ = nullptr;
};

void BM_EmptyCellDex(benchmark::State& state) {
  FormattedSheet sheet(5000, 6, 8, 200);
  // Addresses over the whole grid: formatted and unformatted rows, slots,
  // formatted and plain columns.
  std::vector<SSCoord> at;
  for (int i = 0; i < 4096; ++i)
    at.push_back(SSCoord{(i * 7919) % 32767, static_cast<int16_t>((i * 131) % 702), 0});
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(getEmptyCellDex(sheet.ctx(), &at[i++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyCellDex);

// Each timed insert is undone by an untimed delete, so every iteration
// starts from the same sheet.
void BM_InsertFixup(benchmark::State& state) {
  const int isRow = static_cast<int>(state.range(0));
  FormattedSheet sheet(10000, 3, 20, 0);
  const SSRange at = isRow != 0 ? SSRange{0, 0, 0, 0, 701, 0} : SSRange{0, 32766, 0, 0, 0, 0};
  for (auto _ : state) {
    fixRowColFormatsForInsert(sheet.ctx(), &at, 1, isRow);
    state.PauseTiming();
    fixRowColFormatsForDelete(sheet.ctx(), &at, isRow);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertFixup)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Columns A:D of 25,000 number cells each, every cell with a top line.
void BM_GetRangeBordersWholeColumns(benchmark::State& state) {
  FormattedSheet sheet(0, 1, 0, 0);
  SSContext* ctx = sheet.ctx();
  const uint8_t sides[16] = {1, 1, 0, 0};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 25000; ++row) {
      const SSCoord at{row, static_cast<int16_t>(column), 0};
      const uint32_t id = PutCell(ctx, kPutCheckLimit, &at, 200, row, 0, 0, 0);
      ssSetCellBorders(ctx, CellPtr(ctx, id), sides);
    }
  }
  SSRange range{0, 32766, 0, 0, 3, 0};
  SSRangeList list{1, &range};
  SSBorderLine top, bottom, left, right;
  SSShade shade;
  for (auto _ : state) {
    GetRangeBorders(ctx, &list, &top, &bottom, &left, &right, &shade);
    benchmark::DoNotOptimize(top);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_GetRangeBordersWholeColumns)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
