// The cell store: every non-empty cell of a document as a 32-bit object id of a
// cell record, reached through the plate's row table and the row's column
// table (both int arrays in the object heap; 0 = none).
//
// Every change of a cell's content goes through PutCell, which keeps the undo
// journal, the reference counts of shared strings and formulas, the formula
// registry, the recalculation queue, the change marks and the extents in
// step. A cell record exists from the first put of a real kind at its address
// until cell_remove frees it; a removed or blanked cell that other formulas
// still refer to stays as a kind-204 record so that its dependents survive.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSView;

// The object's type; for a cell (type 1) the kind stored in its record.
int ObjType(SSContext* ctx, uint32_t id);
// isCell 0: the type word's low five bits become type, the owner and pool bits
// stay. isCell non-zero: the low bits become 1 and the cell's kind becomes
// type; a kind-101 cell leaving kind 101 releases its result string.
void SetType(SSContext* ctx, uint32_t id, int type, int isCell);

// The view's visible row spans (columns 0) or column spans: stores their number
// in count and returns (and stores in spans) the first of them.
int32_t* vpairs_info(SSContext* ctx, SSView* view, int columns, int16_t* count, int32_t** spans);

// Every change of a cell other than the evaluator storing a formula's result
// (a cell stored, removed or retyped, a value put back or set in place)
// advances the cell store's epoch, which the lookup indexes check.
void ssNoteCellsChanged(SSContext* ctx);

// The cell at an address, 0 when none. A plate outside 0-259, a negative or
// too large row or column answers 0.
uint32_t GetCell(SSContext* ctx, int column, int row, int plate);
// The cell record of an id (unchecked).
SSCell* CellPtr(SSContext* ctx, uint32_t id);

// Modes of PutCell.
inline constexpr int kPutNoCheck = 0;
inline constexpr int kPutCheckLimit = 2;  // refuse new cells at the object limit

// Live objects at which no further cell is made.
inline constexpr uint32_t kObjectLimit = 64000000;
inline constexpr const char* kObjectLimitMessage = "64 million object limit exceeded";

// Stores a cell: kinds 999 remove, 997 and 998 blank. Returns the cell id, 0
// when nothing was stored (the context's error code is -1 for a refused
// address or the object limit) or the cell was freed.
uint32_t PutCell(SSContext* ctx, int mode, const SSCoord* addr, int kind, double value,
                 int32_t objId, int arrayForm, int recalc);
uint32_t RemoveCell(SSContext* ctx, const SSCoord* addr);
uint32_t ClearCell(SSContext* ctx, const SSCoord* addr);
uint32_t DeleteCell(SSContext* ctx, const SSCoord* addr);
// 1 when the record was freed, 0 when it stays as an empty cell.
int cell_remove(SSContext* ctx, uint32_t id, const SSCoord* addr);
// Turns the cell into a bare kind-204 cell that keeps only its dependents.
void ssClearCellFormats(SSContext* ctx, uint32_t id, SSCell* cell, const SSCoord* addr);
// Raises the document's used extent (highest sheet, row and column) and the
// sheet's to include the address, the sheet's cell extent too when
// cellData; sets the extent-grown flag when the document's grew.
void ssGrowExtents(SSContext* ctx, const SSCoord* addr, bool cellData);
// Re-tags the volatile formulas after a change, once per user action.
void ssUpdateIndirectArray(SSContext* ctx);

int HasProtection(SSContext* ctx, uint32_t id);

// Change marks of kinds 0-3 (-1 = all four).
void SetChanged(SSContext* ctx, uint32_t id, int kind);
// SetChanged of a cell whose row's column table the caller holds.
void SetChangedInRow(SSContext* ctx, uint32_t id, int kind, uint32_t columns);
void ResetChanged(SSContext* ctx, uint32_t id, int kind);
int GetChanged(SSContext* ctx, uint32_t id, int kind);
int32_t* ssGetRowP(SSContext* ctx, int plate, int row);
int SetRowChanged(SSContext* ctx, int plate, int row, int kind, int on);
int GetRowChanged(SSContext* ctx, int plate, int row, int kind);
void SSTouchRng(SSContext* ctx, const SSRange* range);

// The touched-block filter: three 16-byte bitmaps (columns, rows, plates),
// bit n mod 128 per coordinate.
using SSTouchedFn = int (*)(SSContext* ctx, uint32_t id, SSCoord* addr, void* data);
void SetTouched(SSContext* ctx, uint8_t* columns, uint8_t* rows, uint8_t* plates,
                const SSCoord* addr);
void TouchedAction(SSContext* ctx, const uint8_t* columns, const uint8_t* rows,
                   const uint8_t* plates, SSTouchedFn fn, void* data, int special);

inline int GetCellSize() { return 32; }
int ssCheckAddr(SSContext* ctx, uint32_t id, const SSCoord* addr);
void ssCheckCellAddr(SSContext* ctx);
int32_t ssGetCurTimeOfDay(SSContext* ctx);
int ok_to_delete(SSContext* ctx);
void fs_gen();

}  // namespace gridwork
