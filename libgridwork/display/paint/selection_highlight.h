// The selection of the current window shown by inverting the screen: the
// inside of every marked cell, the grid gaps between cells of one marked
// range, and the header buttons of marked whole rows and columns drawn
// pressed. Everything is drawn in XOR, so drawing a piece twice removes it;
// each region's state byte (rgnHilite) records what is drawn, so a
// redisplay draws only the difference, and a painter about to repaint a
// position first takes exactly its pieces off.
//
// State byte of a cell position: bit 0 the interior is inverted, bit 1 it
// must still be inverted in the running redisplay, bit 2 a mark reached it
// in the running redisplay; bits 4-5 the gap above (0x10) and with it the
// corner above-left (0x30); bits 6-7 the gap on the left (0x40) and with it
// the corner (0xC0). A header position uses bits 0 (pressed) and 2.
//
// The scratch byte of a redisplay (one per region): bits 4-5 and 6-7 the
// top and left fields the position will have after the pass.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSRect;

namespace hilite {
inline constexpr uint8_t kInterior = 0x01;
inline constexpr uint8_t kInteriorPending = 0x02;
inline constexpr uint8_t kTouched = 0x04;
inline constexpr uint8_t kTopField = 0x30;
inline constexpr uint8_t kTopGap = 0x10;
inline constexpr uint8_t kTopCorner = 0x30;
inline constexpr uint8_t kLeftField = 0xC0;
inline constexpr uint8_t kLeftGap = 0x40;
inline constexpr uint8_t kLeftCorner = 0xC0;
}  // namespace hilite

// Toggles of spl_hlt_block: left 4 the gap, 8 the corner, 12 both; top 1
// the gap, 3 with the corner.
inline constexpr int kToggleLeftGap = 4;
inline constexpr int kToggleCorner = 8;
inline constexpr int kToggleTopGap = 1;
inline constexpr int kToggleTopCorner = 3;

// Redisplays the selection: draws what became marked, removes what is no
// longer, redraws the cursor where it was in the way.
void DspMarked(SSContext* ctx);
// Clears the selection and redisplays it.
void RmvLiftMarks(SSContext* ctx);
// Records one marked position in the running redisplay.
void check_highlight(SSContext* ctx, int scrCol, int scrRow, int firstCol, int firstRow,
                     uint8_t* scratch);
// Inverts the chosen pieces of one position.
void spl_hlt_block(SSContext* ctx, int scrCol, int scrRow, int interior, int leftToggle,
                   int topToggle, int region);
// Takes every piece of a position off before it is repainted (and its
// neighbours' gaps beside it); the next DspMarked puts back what belongs.
void highlight_it(SSContext* ctx, int scrCol, int scrRow, int unused);
// The block merger: rectangles continuing to the right join, a finished row
// continuing the block above downwards joins it.
void hlt_block(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height);
void flush_highlight(SSContext* ctx);
int merge_highlight_blocks(SSContext* ctx, const SSRect* a, const SSRect* b, SSRect* result);
void highlight_block(SSContext* ctx, int32_t x, int32_t width, int32_t y, int32_t height);
int ColInRng(SSContext* ctx, int column, const SSRange* range);
int RowInRng(SSContext* ctx, int32_t row, const SSRange* range);
// The column is the range's start column or column 0 (rows likewise).
int firstColInRng(SSContext* ctx, int column, const SSRange* range);
int firstRowInRng(SSContext* ctx, int32_t row, const SSRange* range);
// One header button (column -1: a row header, row -1: a column header or
// the corner).
void draw_button(SSContext* ctx, int scrCol, int scrRow, int pressed);

}  // namespace gridwork
