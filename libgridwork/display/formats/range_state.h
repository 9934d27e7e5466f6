// The attributes a selection has in common, one 32-bit field each (mixed
// values: 3 for two-bit items, 7 for three-bit ones, 255 for bytes); the
// same layout holds one cell's attributes during a scan.
#pragma once

#include <cstdint>

#include "state/cell.h"
#include "state/common_attrs.h"

namespace gridwork {

struct SSContext;
struct SSColorEntry;
struct SSRangeList;
struct SSRowColFormat;

// The attributes common to the counted list of ranges.
void ssGetRangeState(SSContext* ctx, const SSRangeList* list, SSRangeState* out);
// Null mixed: resets the comparison. Otherwise the first set after a reset
// becomes the reference (and is copied to first); every later set flags
// each field that differs from it. Returns the count of mixed fields.
int CheckForMixedAttrs(SSContext* ctx, SSRangeState* mixed, const SSRangeState* set,
                       SSRangeState* first);
void ssGetCellAttrsAndStyle(SSContext* ctx, const SSCell* cell, SSRangeState* out);
void getCellAttrsAndStyle(SSContext* ctx, uint32_t cellId, SSRangeState* out);
// The set of an empty cell (null address: the default attributes).
void getNullCellAttrs(SSContext* ctx, const SSCoord* addr, SSRangeState* out);
void getNullCellAttrsFromPassFrmt(SSContext* ctx, const SSCoord* pos, SSRangeState* out,
                                  const SSRowColFormat* row, const SSRowColFormat* column);
// 1 when some cell of the part takes the default attributes.
int CheckRemainingRangeAttr(SSContext* ctx, SSRowColFormat* const* rows,
                            SSRowColFormat* const* columns, int highestRow, int highestColumn,
                            SSRangeState* mixed, SSRangeState* set, SSRangeState* first,
                            const SSRange* part, int checkDefault);
// Number style and precision common to the list (0 and 15 when they
// differ) and whether the cells are hidden.
void GetRangeStyle(SSContext* ctx, const SSRangeList* list, int32_t* style, int32_t* precision,
                   int32_t* visibility);
// 0 none, 1 protected, 3 mixed; a non-zero message is shown when not 0.
int GetRangeProtection(SSContext* ctx, const SSRangeList* list, int32_t* protection,
                       int32_t* visibility, int ignored, int32_t message);
int RngContainsProtectedCells(SSContext* ctx, const SSRange* range);
// The document's count of names and, when there are any, name number index.
void SSGetNextRangeName(SSContext* ctx, int index, int32_t* count, uint32_t* nameId);
SSColorEntry* ss_get_color_table(SSContext* ctx, int32_t* count);

}  // namespace gridwork
