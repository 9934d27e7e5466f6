// Splitting a range into the parts that an outline-and-inside border
// command formats differently: the outline goes on the outer edges, the
// given top, bottom, left and right lines on the inner ones. Each part has a
// copy of the caller's change set with its borders and shading replaced and
// the borders flag set.
#pragma once

#include <cstdint>

#include "model/attr_pool.h"
#include "model/formats/attr_desc.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Three task blocks of the sheet task (this record and its two arrays of
// count entries); the caller frees them with ssFreeBorderParts.
struct SSBorderParts {
  int32_t count;  // 1 to 9
  SSAttrSet* sets;
  SSRange* ranges;
};

// A block of cells: one part without an outline (first byte 255), else up
// to 3 row bands by 3 column bands. Null when memory runs out.
SSBorderParts* ssMoxBreakUpRangesForBorders(SSContext* ctx, const SSRange* range,
                                            const SSAttrSet* base, const SSBorderLine* outline,
                                            const SSBorderLine* top, const SSBorderLine* bottom,
                                            const SSBorderLine* left, const SSBorderLine* right,
                                            const SSShade* shading);
// Whole rows or whole columns: up to three parts along them (the first, the
// ones between, the last); the lines along the sheet's edges stay the given
// ones.
SSBorderParts* ssRangesForRowColBorders(SSContext* ctx, const SSRange* range, const SSAttrSet* base,
                                        const SSBorderLine* outline, const SSBorderLine* top,
                                        const SSBorderLine* bottom, const SSBorderLine* left,
                                        const SSBorderLine* right, const SSShade* shading);
void ssFreeBorderParts(SSContext* ctx, SSBorderParts* parts);

}  // namespace gridwork
