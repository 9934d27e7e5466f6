// The arithmetic between a window's view of the document and a scroll-bar
// thumb: a position and a size on the scale 0..32767 for a visible extent,
// an offset and a total extent given in one unit (mils for the sheet).
//
// The thumb is never shorter than 800 units; a thumb set from an offset
// reads back as that offset rounded down to a multiple of the unit both
// directions share. Pure functions: no context field is read.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The thumb position and size for a view of `visible` at `offset` of a
// document `total` long (the total is raised to at least offset + visible).
// A document too short for a unit of its own puts the thumb at 1.
void SetThumbs(SSContext* ctx, int32_t* position, int32_t* size, int32_t visible, int32_t offset,
               int32_t total);
// The offset that a thumb at `position` of `size` stands for (position,
// size and visible are read as 16-bit values); a thumb at the far end
// gives total - visible.
void GetThumbs(SSContext* ctx, int32_t position, int32_t size, int32_t visible, int32_t total,
               int32_t* offset);

}  // namespace gridwork
