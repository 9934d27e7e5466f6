// Range arithmetic: the size of a range, ranges and single cells converted
// into each other, whole-grid ranges made concrete, corners put in order and
// a range clipped to the used area; the grid's bounds.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int kMaxColumn = 701;
inline constexpr int kMaxRow = 32766;
inline constexpr int kMaxSheet = 255;

// 64-bit: the whole grid holds more cells than a 32-bit count can say.
int64_t RngSize(SSContext* ctx, const SSRange* range);
void RngToCoord(SSContext* ctx, const SSRange* range, SSCoord* out);
void RangeToCell(SSContext* ctx, const SSRange* range, SSCoord* out);
void CoordToRng(SSContext* ctx, const SSCoord* addr, SSRange* out);
void ssVfyEntireRng(SSContext* ctx, SSRange* range);
void ssVfySwapRange(SSRange* range);
// 0 (range unchanged) when the range misses the used area, else 1 with the
// range clipped to it.
int ssTruncRangeToBounds(SSContext* ctx, SSRange* range);

}  // namespace gridwork
