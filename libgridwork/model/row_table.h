// Plates and rows: the handle-table slot of a plate holds its row table, an
// int array indexed by row whose element is the id of the row's column table;
// a column table is an int array indexed by column whose element is a cell id.
// Both start with one zeroed element and grow to the exact index written;
// reading past the end yields 0. The user word of a column table holds the
// row's change marks. The store never shrinks either table.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The plate's row table, made when missing; for a sheet 0-255 the sheet
// records up to it are made too, each with its row table and default view.
// A plate outside 0-259 is refused with 0.
uint32_t mkplate(SSContext* ctx, int plate);
// Makes a new sheet's default view (the view with the empty name): the view
// floor's, installed once at load time; mkplate calls it for each new sheet.
using SSDefaultViewMaker = void (*)(SSContext* ctx, int sheet);
void SetDefaultViewMaker(SSDefaultViewMaker maker);
SSDefaultViewMaker ssDefaultViewMaker();
// A new column table at index row of the plate's row table (made when
// missing). REQUIRES: the row has none. 0 for an address outside the grid.
// The table's block has room for `room` elements (at least its one), which a
// writer filling the row through zWriteArrayGrowing uses before any resize;
// its count, and so every reader, is 1 as without room.
uint32_t mkrow(SSContext* ctx, int plate, int row, int32_t room = 1);
// The row's column table, 0 when the plate or the row has none.
uint32_t ssGetRowTable(SSContext* ctx, int plate, int row);

inline bool ValidPlate(int plate) { return plate >= 0 && plate < 260; }

}  // namespace gridwork
