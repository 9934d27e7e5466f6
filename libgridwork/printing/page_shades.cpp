// Shading of page cells and the border indexes both page passes read
// (page_borders.h). Shaded cells are queued into the block merger, so a
// shaded area of equal cells is filled with as few fills as it has blocks.
#include "display/paint/grid_painting.h"
#include "display/paint/shade_blocks.h"
#include "host/memory.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/plate_record.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "printing/page_borders.h"
#include "state/print_state.h"

namespace gridwork {

// Looks up a border index for each cell of a page range once, into a row-major table, then walks
// that table to queue shaded cells and flush them at the end. Ranges are given as positions in the
// page lists, which pageRows and pageColumns turn into the sheet's row and column numbers. A
// stored cell gives its own index, an empty one the index of the attribute found for its place,
// and 0 stands for no border record.
SSPageBorderDex::SSPageBorderDex(SSContext* ctx, int firstRow, int firstColumn, int rowCount,
                                 int columnCount)
    : ctx_(ctx), columns_(columnCount) {
  const SSPrintState& p = ctx->print;
  if (rowCount <= 0 || columnCount <= 0) return;
  table_ = static_cast<int32_t*>(
      TaskCalloc(OwnerTask(ctx), static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount),
                 sizeof(int32_t)));
  if (!table_) return;
  const int sheet = p.printView ? p.printView->sheet : 0;
  const SSPlateRec& plate = ctx->docGlobals->sheets[sheet];
  const bool formats = plate.rowFormats.count + plate.colFormats.count != 0;
  for (int r = 0; r < rowCount; ++r) {
    const int32_t row = p.pageRows[firstRow + r];
    const uint32_t cells = ssGetRowTable(ctx, sheet, row);
    // A row for which all three lookups come back empty is skipped and keeps the zeros it was
    // allocated with.
    if (!cells && !formats && !ssGetRowColFormat(ctx, sheet, row, 1)) continue;
    int32_t* out = table_ + static_cast<size_t>(r) * static_cast<size_t>(columnCount);
    for (int c = 0; c < columnCount; ++c) {
      const int column = p.pageColumns[firstColumn + c];
      const uint32_t id = cells ? ssRowCell(ctx, cells, column) : 0;
      if (id) {
        out[c] = getBorderDex(ctx, id);
        continue;
      }
      const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
      const int attr = getAttrDexForEmptyCell(ctx, &at, 0);
      out[c] = attr > 0 ? ssBorderDexFor(ctx, static_cast<uint16_t>(attr)) : 0;
    }
  }
}

SSPageBorderDex::~SSPageBorderDex() { TaskFree(OwnerTask(ctx_), table_); }

const SSBorderRec* SSPageBorderDex::record(int r, int c) const {
  const int32_t dex = at(r, c);
  // Index 0 means no record, and one at or past the pool's count would read outside it; both give
  // null, so callers must test the result.
  if (dex <= 0 || dex >= ctx_->attrPools.borders.count) return nullptr;
  return BorderRecAt(ctx_->attrPools, static_cast<uint16_t>(dex));
}

// x and y are moved past the rows and columns before the range, so rowHeights and columnWidths
// must be the whole page's lists, not the range's.
void SSDrawCellShades(SSContext* ctx, int firstRow, int firstColumn, int rowCount, int columnCount,
                      int32_t x, int32_t y, const int16_t* rowHeights,
                      const int16_t* columnWidths) {
  const SSPrintState& p = ctx->print;
  // Column widths count digits: a width of 8 with a digitWidth of 70 and a columnPad of 50 gives
  // 610.
  const auto width = [&](int c) { return columnWidths[c] * p.digitWidth + p.columnPad; };
  y += 6;
  for (int r = 0; r < firstRow; ++r) y += rowHeights[r];
  for (int c = 0; c < firstColumn; ++c) x += width(c);
  // Without its table the shading is left out of the page.
  const SSPageBorderDex table(ctx, firstRow, firstColumn, rowCount, columnCount);
  if (!table.ok()) return;
  for (int r = 0; r < rowCount; ++r) {
    int32_t cx = x;
    const int32_t h = rowHeights[firstRow + r];
    for (int c = 0; c < columnCount; ++c) {
      const int32_t w = width(firstColumn + c);
      const SSBorderRec* rec = table.record(r, c);
      if (rec && rec->shades[0] != 0) shade_cell(ctx, cx, y, w, h, rec->shades, 1);
      cx += w;
    }
    y += h;
  }
  // Cells queued above may still wait in the merger, so the flush has to follow the last row.
  flush_shades(ctx);
}

}  // namespace gridwork
