// What the rows or columns of a selection have in common, gathered from
// their row and column formats (an unformatted one counts with the default
// cell attribute). A gathering lasts over several calls, each comparing
// with the results gathered so far, until it is reset (mode -1, a null
// range, or InitRowColFormatState when the selection marks are cleared).
//
// Mixed markers at the end of a call: number style, precision and
// horizontal alignment 0, colour -1, wrap 2; the font word keeps the first
// value gathered.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSRangeState;

// Query kinds of GetRngRowColFormat.
inline constexpr int kGatherReset = -1;
inline constexpr int kGatherFont = 0;        // font word and colour
inline constexpr int kGatherStyle = 1;       // style, precision, alignment, wrap
inline constexpr int kGatherNothing = 2;     // one result, 0
inline constexpr int kGatherProtection = 3;  // locked
inline constexpr int kGatherVisibility = 4;  // visible

// The range counts as whole columns when it ends at row 32766 and starts at
// row 0 or -1, else as rows. Results the mode does not write may be null.
void GetRngRowColFormat(SSContext* ctx, const SSRange* range, int mode, uint32_t* font,
                        int32_t* colour, int32_t* style, int32_t* precision, int32_t* hAlign,
                        int32_t* wrap, int32_t* other, int32_t* locked, int32_t* visible);
void InitRowColFormatState(SSContext* ctx);
// Null range: reset; else style and precision. visible is not written.
void GetRowColStyle(SSContext* ctx, const SSRange* range, int32_t* style, int32_t* precision,
                    int32_t* visible);
// Null range: reset (its own results too); else the character attributes,
// alignments, wrap and colour of the state record (a mixed colour becomes
// the document's default colour).
void GetRowColAttrs(SSContext* ctx, const SSRange* range, SSRangeState* out);
// Null range: reset; else locked (1 when a row or column is protected) and
// visible.
void GetRowColProtection(SSContext* ctx, const SSRange* range, int32_t* locked, int32_t* visible);
// The attribute of the column's format at the address, else of the row's:
// into cell->attr with 1, or 0 with the cell untouched.
int GetFormatFromRowCol(SSContext* ctx, const SSCoord* addr, SSCell* cell);
// A zeroed cell record of the default cell attribute.
void InitCellDefaults(SSContext* ctx, SSCell* cell);

}  // namespace gridwork
