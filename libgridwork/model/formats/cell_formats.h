// The row and column format store: per sheet two 253-way hash tables of
// format entries (SSRowColFormat, state/display_context.h), one for rows
// and one for columns, and the answer every painter, editor and writer asks
// of a position without a cell record: which attribute it shows.
//
// Invariants: an entry lives in bucket (number mod 253) of its table and a
// number occurs at most once per table (callers look up before they add);
// a bucket's array is exactly as long as its count and an emptied bucket is
// freed; the table counts equal the numbers of entries. A pointer to an
// entry stays valid only until the next insertion into or removal from its
// bucket, or the next lookup that sorts it.
//
// Table selector isRow: 1 rows, 0 columns. Sheets outside 0-255 or not
// below the document's sheet count have no formats.
#pragma once

#include <cstdint>

#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSPlateRec;

// Slot values with a meaning of their own.
inline constexpr uint16_t kSlotNone = 0;   // the row and column formats apply
inline constexpr uint16_t kSlotPlain = 1;  // the default cell attribute

// The slot value that makes a position show attribute index dex.
inline uint16_t SlotForAttr(uint16_t dex) { return dex == 0 ? kSlotPlain : dex; }
// The attribute index a non-zero slot value stands for.
inline uint16_t AttrOfSlot(uint16_t slot) { return slot == kSlotPlain ? 0 : slot; }

// The sheet's table of the kind, null for a sheet without formats.
SSRowColTable* ssRowColTable(SSContext* ctx, int sheet, int isRow);

// Lookup; sorts the bucket on its first use after insertions.
SSRowColFormat* ssGetRowColFormat(SSContext* ctx, int sheet, int number, int isRow);
// Appends a zeroed entry to bucket (number mod 253) of the record's table
// (isRow 1 rows, any other value columns); no duplicate check. Null when
// memory runs out.
SSRowColFormat* addFormatToRowColHash(SSContext* ctx, SSPlateRec* sheet, int isRow, int number);
// addFormatToRowColHash on the sheet's record with number and attribute set.
// REQUIRES: the sheet exists (below the sheet count).
SSRowColFormat* AddFormatToRowCol(SSContext* ctx, int sheet, int isRow, int number, uint16_t attr);
// Removes the entry (found by the caller) and frees its slots.
void ssDelRowColFormat(SSContext* ctx, int sheet, int number, int isRow, SSRowColFormat* entry);

// Journalled changes (undo replay and clearing): the row or column takes
// the cell record's attribute index; the row's or column's format goes
// (0 when there was none, else 1).
SSRowColFormat* SetFormatForRowCol(SSContext* ctx, int sheet, int isRow, int number,
                                   const SSCell* cell);
int DelFormatFromRowCol(SSContext* ctx, int sheet, int isRow, int number);
// The Java client hears of a format change (attr -1: removed) while the
// current window serves one.
void ssNoticeRowColFormat(SSContext* ctx, int sheet, int isRow, int number, int attr);

// On the sheet of the current window's current cell: 1 and the entry when
// the row (column) is formatted, else 0 and null.
int RowIsFormatted(SSContext* ctx, int row, SSRowColFormat** entry);
int ColIsFormatted(SSContext* ctx, int column, SSRowColFormat** entry);

// The attribute index an empty cell at the address shows: the row's slot
// (1 read as the default cell attribute), else the row's attribute when
// above 0, else the column's; -1 when neither row nor column is formatted.
int getEmptyCellDex(SSContext* ctx, const SSCoord* addr);
// getEmptyCellDex with 0 for unformatted; take non-zero clears the slot
// that answered.
int getAttrDexForEmptyCell(SSContext* ctx, const SSCoord* addr, int take);
// What getAttrDexForEmptyCell with take does besides its answer: the row's
// slot for the column cleared.
void ssTakeEmptyCellSlot(SSContext* ctx, const SSCoord* addr);
// The raw slot of the address's column in the row entry (looked up when
// null); -1 when there is none.
int getEmptyCellDexFromFrmtP(SSContext* ctx, const SSCoord* addr, const SSRowColFormat* rowEntry);
int getEmptyCellDexInRow(SSContext* ctx, const SSCoord* addr);
// The attribute the entries a painting pass holds give the position (row
// and column of pos): into cell->attr with 1, or 0 with the cell untouched.
int GetRowColFrmtFrmPassInfo(SSContext* ctx, const SSCoord* pos, SSCell* cell, int unused,
                             const SSRowColFormat* rowEntry, const SSRowColFormat* colEntry);
// Stores value in the row's slot for the column, making the sheet, the row
// entry and the slots as needed, and grows the used extent over the
// position. Null for an address outside the grid or when memory runs out.
SSRowColFormat* addCellToRowList(SSContext* ctx, SSRowColFormat* rowEntry, int sheet, int row,
                                 int column, uint16_t value);
// The same after journalling the position as a cell.
SSRowColFormat* addNoteCellToRowList(SSContext* ctx, SSRowColFormat* rowEntry, int sheet, int row,
                                     int column, uint16_t value);
// Clears the address's slot in its row entry (undo replay).
void ssResetRowFormatEntry(SSContext* ctx, const SSCoord* addr);

// Frees the sheet's tables with every entry and slot array.
void SSFreePlateRowColFormat(SSContext* ctx, int sheet);
void SSFreePlateRowFormat(SSContext* ctx, int sheet);
void SSFreePlateColFormat(SSContext* ctx, int sheet);
// Frees every bucket of a table (the entries' slot arrays too when
// withSlots) and leaves it empty.
void ssFreeRowColTable(SSContext* ctx, SSRowColTable* table, bool withSlots);

// Orders of entries by number (the sort) and of a number against an entry
// (the search): first minus second.
int ssRCCompare(const void* a, const void* b);
int ssFormatCompare(const void* a, const void* b);
// Two signed 16-bit numbers: first minus second (the first argument is not
// used).
int key_compare(const void* unused, const void* a, const void* b);

}  // namespace gridwork
