// The borders and shading a selection has in common, "mixed" (255) where
// its positions disagree, and the per-cell border and shading accessors of
// painting, printing and the file writer.
//
// Positions inside the used area are compared cell by cell; beyond it one
// position per formatted row or column stands for it, and one plain
// position for all that no format covers. An empty position counts with the
// borders and shading of the attribute its formats give it, or as all zeros.
#pragma once

#include <cstdint>

#include "model/formats/attr_desc.h"
#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSRangeList;

// The sides (line kind and colour) and shading common to the ranges; an
// automatic colour comes back as the number of colours of the document's
// colour table. Returns 0.
int GetRangeBorders(SSContext* ctx, const SSRangeList* ranges, SSBorderLine* top,
                    SSBorderLine* bottom, SSBorderLine* left, SSBorderLine* right,
                    SSShade* shading);
// The shading common to every position of the ranges. Returns 0.
int GetRangeShades(SSContext* ctx, const SSRangeList* ranges, SSShade* shading);

// The 16 border bytes of a cell (four sides), null for cell id 0.
const uint8_t* getBorders(SSContext* ctx, uint32_t cellId);
// The cell's shading bytes (pattern, foreground, background); null for id 0.
const uint8_t* getShades(SSContext* ctx, uint32_t cellId);
// The cell's shading pattern; 0 for id 0.
int IsShaded(SSContext* ctx, uint32_t cellId);
// 1 when a side of the cell has a line; 0 for id 0.
int HasBorders(SSContext* ctx, uint32_t cellId);
// Stores the 16 border bytes in the cell.
void setBorders(SSContext* ctx, uint32_t cellId, const uint8_t* borders);

// The borders and shading the given entries assign an empty position
// (zeros without an address or when neither entry applies).
void getNullCellBSFromPassFrmt(SSContext* ctx, const SSCoord* pos, uint8_t borders[16],
                               uint8_t shades[4], const SSRowColFormat* row,
                               const SSRowColFormat* column);
// Compares one position with the first of the query (borders null: resets).
void CheckForMixedBS(SSContext* ctx, const uint8_t* borders, const uint8_t* shades);
// Writes the outputs: each kind and colour of the last compared position, or
// 255 where the positions differed.
void ssRngSetBSState(SSContext* ctx, SSBorderLine* top, SSBorderLine* bottom, SSBorderLine* right,
                     SSBorderLine* left, SSShade* shading);
// Compares the formatted rows and columns of a part beyond the used area; 1
// when (checking for them) it also holds positions no format covers.
int CheckRemainingRangeBS(SSContext* ctx, SSRowColFormat* const* rows,
                          SSRowColFormat* const* columns, int highestRow, int highestColumn,
                          const SSRange* part, int checkPlain);

}  // namespace gridwork
