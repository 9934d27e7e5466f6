// Shading and borders of the cells of a printed or previewed page.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSBorderRec;

// Shades a block of page cells (positions in the page lists, from the
// page's cellsOrigin at (x, y)).
void SSDrawCellShades(SSContext* ctx, int firstRow, int firstColumn, int rowCount, int columnCount,
                      int32_t x, int32_t y, const int16_t* rowHeights, const int16_t* columnWidths);
// Draws every border of the page's cells.
void SSDrawCellBorders(SSContext* ctx, int columnCount, int rowCount, const int16_t* columnWidths,
                       const int16_t* rowHeights, int32_t x, int32_t y);
// Whether a vertical edge of a page cell may be drawn (the left one with
// leftEdge, else the right one): not where overflowing text crosses it.
int SSCanDrawBorder(SSContext* ctx, int rowIndex, int columnIndex, int leftEdge);

// The border index of every cell of a block of page cells, 0 for none: a
// cell's own, or the row or column format's of an empty cell, in rows the
// sheet has cells or formats in. A task block of the context's owner; not
// ok() when it could not be allocated.
class SSPageBorderDex {
 public:
  SSPageBorderDex(SSContext* ctx, int firstRow, int firstColumn, int rowCount, int columnCount);
  ~SSPageBorderDex();
  SSPageBorderDex(const SSPageBorderDex&) = delete;
  SSPageBorderDex& operator=(const SSPageBorderDex&) = delete;

  bool ok() const { return table_ != nullptr; }
  int32_t at(int r, int c) const { return table_[r * columns_ + c]; }
  // The record of an index, null for 0 or one outside the pool.
  const SSBorderRec* record(int r, int c) const;

 private:
  SSContext* ctx_;
  int columns_;
  int32_t* table_ = nullptr;
};

}  // namespace gridwork
