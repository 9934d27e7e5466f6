// Cell shading in the sheet window: the shading of a block of screen cells
// (each position's whole slot, its grid gaps included, joined into blocks
// before filling) and the pattern fill of one screen rectangle.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSDrawAttrs;
struct SSRect;

// Shades the block's positions whose border record has a pattern, clamped
// to the screen.
void DrawCellShades(SSContext* ctx, int firstRow, int firstCol, int rowCount, int colCount,
                    const uint8_t* colWidths, const uint16_t* rowHeights);
// Fills a window rectangle with the attributes' pattern in their colours,
// clipped to clip when given.
void ss_shade_block(SSContext* ctx, const SSDrawAttrs* attrs, const SSRect* clip, int32_t x,
                    int32_t y, int32_t width, int32_t height);
// Stores a shading in the cell.
void setShades(SSContext* ctx, uint32_t cellId, const uint8_t* shades);
// Always 0.
int HasBordersShadesOnScreen(SSContext* ctx);
int HasBordersShadesInRng(SSContext* ctx);

}  // namespace gridwork
