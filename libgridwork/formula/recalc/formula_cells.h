// Formula cells and back-pointers: registering a formula's references when
// it enters a cell and dropping them when it leaves, and each cell's list of
// dependents (one inline with flag bit 12, else an int array where a removed
// entry reads -1).
//
// Invariants: a formula cell is registered exactly while it holds its
// formula; a cell never lists itself; a single-cell reference to an address
// without a cell makes an empty cell (kind 204) there to hold the dependent.
// Ranges go to the dependency grid, calls of volatile and special functions
// to the document's formula lists (handle slots 270-280, 285 and the
// real-time contribution list).
#pragma once

#include <cstdint>

#include "model/formula_tokens.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// on 1: registers the cell's formula; on 0: unregisters it, releases the
// formula and zeroes the cell's objId. Cells without a formula and cells on
// the sort plate are left alone. Returns on.
int form_mgr(SSContext* ctx, int on, uint32_t id, SSCell* cell, const SSCoord* addr);

// Adds dep to cell id's dependents (nothing when dep == id).
void add_bkptr(SSContext* ctx, uint32_t id, uint32_t dep);
// Removes every occurrence of dep.
void rem_bkptr(SSContext* ctx, uint32_t id, uint32_t dep);
// 1 when dep is among cell id's dependents.
int check_for_bkptr(SSContext* ctx, uint32_t id, uint32_t dep);
// Non-zero when the cell still has a dependent.
int have_bkptrs(SSContext* ctx, const SSCell* cell);
// Dependent number i of the cell; 0 past the last (-1 marks a removed entry).
int32_t GetBkptr(SSContext* ctx, const SSCell* cell, int i);
// Drops every dependent and returns the cell to its inline slot.
void ssRemoveMyBackPtrs(SSContext* ctx, uint32_t id);

// Absolute address of a cell-reference token of a formula at origin.
void CoordFromRef(SSContext* ctx, SSCoord* out, const SSCellRefTok* token, const SSCoord* origin);
// Absolute, ordered range of a range-reference token of a formula at origin.
void RngFromRef(SSContext* ctx, SSRange* out, const SSRangeRefTok* token, const SSCoord* origin);

// Registers the formula of a formula cell (re-registration after loading).
int RePutOne(SSContext* ctx, uint32_t id, const SSCoord* addr);

}  // namespace gridwork
