// Shading of cells gathered into blocks, so that a shaded area is filled
// with few fill calls, and the fill of one block on the screen (or, while
// printing or previewing, on the page). A run of equal cells in a row
// grows the current block to the right; a finished block that continues the
// one before it downwards (same x, width and shading) joins it.
//
// The two pending blocks live in the sheet context (print.curShade and
// print.backShade, x -1 when empty); every shading pass ends with
// flush_shades, which leaves both empty.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSShadeBlock;

// A cell's rectangle with its shading bytes {pattern, foreground,
// background}: filled now (queue 0) or added to the pending blocks.
void shade_cell(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                const uint8_t* shades, int queue);
// Fills the pending blocks and empties them.
void flush_shades(SSContext* ctx);
// 1 and the union in out when lower continues upper downwards with the same
// shading.
int merge_shade_blocks(SSContext* ctx, const SSShadeBlock* upper, const SSShadeBlock* lower,
                       SSShadeBlock* out);
// Fills one block with a shading pattern in two colour indexes (253 and 254
// the window's defaults). The argument order is x, width, y, height.
void shade_block(SSContext* ctx, int32_t x, int32_t width, int32_t y, int32_t height, int pattern,
                 int foreground, int background);
// The printed and previewed form of the fill.
void printPreviewShadeBlock(SSContext* ctx, int32_t x, int32_t width, int32_t y, int32_t height,
                            int pattern, int foreground, int background);
// The pattern origin of a screen fill: the window's document offsets modulo
// the pattern's size, so patterns stay anchored to the document.
void getFillOffsets(SSContext* ctx, int pattern, int32_t* x, int32_t* y);

}  // namespace gridwork
