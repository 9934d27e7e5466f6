// The cell store reshaped by insertions and deletions: row tables and column
// tables rebuilt with their entries shifted, the packed addresses of the
// cells that moved rewritten, sheet records opened and closed, and the
// document's copy source kept in line. Only the insert and delete
// operations use these; they remove the cells of whatever falls off the
// grid or is deleted before calling them.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSRange;

// Copy old into neu with every non-zero element at i >= p moved to i + n
// (SplIns) or every non-zero element at i >= p + n moved to i - n, elements
// p..p+n-1 dropped (SplDel); elements below p stay. 0, with nothing else
// copied, when no element beyond the position is non-zero.
int SplIns(SSContext* ctx, uint32_t old, uint32_t neu, int32_t p, int32_t n);
int SplDel(SSContext* ctx, uint32_t old, uint32_t neu, int32_t p, int32_t n);
void OpenRows(SSContext* ctx, const SSRange* source, int32_t n);
void ClosRows(SSContext* ctx, const SSRange* target, int32_t n);
void OpenCols(SSContext* ctx, const SSRange* source, int32_t n);
void ClosCols(SSContext* ctx, const SSRange* target, int32_t n);
void ssFixCellRowAddr(SSContext* ctx, uint32_t rows, int32_t first);
void ssFixCellColAddr(SSContext* ctx, uint32_t columns, int32_t first);
void ssFixCellPlateAddr(SSContext* ctx, uint32_t rows, int plate);
void ssKillPlateArray(SSContext* ctx, uint32_t rows);
// Frees the objects and the row and column formats of sheet n.
void SSFreePlate(SSContext* ctx, int n);
void ssFixAllObjects(SSContext* ctx, int first, int n, int open);
void FixPlates(SSContext* ctx, int s, int n, int open);
// Keeps the copy source on its cells while n indexes are inserted or (in a
// deletion) deleted at first, in dimension 0 rows, 1 columns, 2 sheets.
void FixClip(SSContext* ctx, int32_t first, int32_t n, int dimension);

}  // namespace gridwork
