// Row and column formats over ranges: what kind of range covers whole rows
// or columns, applying an attribute change to each of them (keeping the
// crossings of formatted rows and columns right for empty cells), clearing,
// deleting and copying formats, and renumbering the store after rows or
// columns are inserted or deleted.
//
// Every change of an entry is journalled for undo before it is made; the
// callers have opened the command's undo record.
#pragma once

#include <cstdint>

#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSAttrSet;

// 1 when the range is whole columns (end row 32766 or 9998, start row 0 or
// -1) or whole rows (end column 701, start column 0 or -1), else 0.
int RngIsRowCol(SSContext* ctx, const SSRange* range);
// 0 whole columns (also the whole sheet), 1 whole rows, -1 neither.
int RngRowColType(SSContext* ctx, const SSRange* range);
// As RngRowColType, but whole columns must end at row 32766.
int rowColType(SSContext* ctx, const SSRange* range);

// Lays the change set over the format of every row or column of every sheet
// of a whole-row or whole-column range.
void ssSetRowColAttr(SSContext* ctx, const SSRange* range, const SSAttrSet* set);
// Gives one row or column (its entry, or null when it has none) the
// attribute index and updates its crossings; the entry.
SSRowColFormat* ssDoSetRowColAttr(SSContext* ctx, SSRowColFormat* entry, int sheet, int number,
                                  int isRow, uint16_t attr);
// Removes the formats of a whole-row or whole-column range on its start
// sheet; 1 when it acted, 0 for a range of neither kind.
int clearRowColFormats(SSContext* ctx, const SSRange* range);
// Removes the row or column formats (of the kind of kindRange) of the
// sheets and numbers of range; rows that hold slots keep them and only lose
// their attribute unless all. -1 when kindRange is of neither kind, else 0.
int ssDelRowColAttr(SSContext* ctx, const SSRange* kindRange, const SSRange* range, int all);
// Removes every row or column format of range; -1 for neither kind, else 0.
int ssDoDelRowColAttr(SSContext* ctx, const SSRange* kindRange, const SSRange* range);
// Copies the row or column formats of source onto destination (without
// their slots); -1 when source is of neither kind, else 0.
int ssCopyRowColAttrs(SSContext* ctx, const SSRange* source, const SSRange* destination);
// Gives the destination row or column the source entry's attribute, its
// slots gone; the destination entry.
SSRowColFormat* ssCopyFormat(SSContext* ctx, int isRow, int sheet, int number,
                             const SSRowColFormat* source);

// After count rows (columns) were inserted before the range's start row
// (column) on its sheets: formats move on by count, those pushed past the
// last row (column) are journalled and dropped; inserted columns open a gap
// in the slots of the rows.
void fixRowColFormatsForInsert(SSContext* ctx, const SSRange* range, int count, int isRow);
// After the range's rows (columns) were deleted: their formats are
// journalled and dropped, later ones move back; deleted columns close up
// the slots of the rows.
void fixRowColFormatsForDelete(SSContext* ctx, const SSRange* range, int isRow);

}  // namespace gridwork
