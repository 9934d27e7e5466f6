// The attributes a selection has in common, one 32-bit field each (mixed
// values: 3 for two-bit items, 7 for three-bit ones, 255 for bytes); the
// same layout holds one cell's attributes during a scan (display/formats/range_state.h).
#pragma once

#include <cstdint>

namespace gridwork {

struct SSRangeState {
  int32_t reserved0[5];
  int32_t bold;
  int32_t italic;
  int32_t underline;
  int32_t face;  // 0 the document default
  int32_t size;
  int32_t numStyle;
  int32_t precision;
  int32_t hAlign;
  int32_t vAlign;
  int32_t reserved14[2];
  int32_t wrap;
  int32_t colour;
  int32_t protection;
  int32_t visibility;
};
static_assert(sizeof(SSRangeState) == 80);

}  // namespace gridwork
