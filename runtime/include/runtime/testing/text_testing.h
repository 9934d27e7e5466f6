// Test API of the rich-text object: fault injection into its allocation hooks and a count of the
// drawing calls display makes beside the real X wrappers. Not exported from the deliverables.
#pragma once

namespace wqrt {

// The allocation after `skip` more successful ones fails (new blocks and resizes alike); -1 turns
// the injection off.
void FailTextAllocationAfter(int skip);
// Allocations made through the hooks since the last call of FailTextAllocationAfter.
int TextAllocationCount();

// Drawing calls since the last reset: groups handed to a group draw operation, string draws of
// qDrawText, letterforms put, stencils handed to the rasteriser's fill and highlight polygons.
struct TextDrawCounts {
  int groups = 0;
  int strings = 0;
  int glyphs = 0;
  int stencils = 0;
  int highlights = 0;
};
TextDrawCounts& TextDrawCalls();
void ResetTextDrawCalls();

}  // namespace wqrt
