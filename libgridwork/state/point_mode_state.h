// The point-mode record of the sheet context (interaction/point_mode.h):
// zero-filled (point mode off, no pick shown) until a formula is typed.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

// The longest reference text that point mode writes into a formula.
inline constexpr int kPointTextMax = 1100;

struct SSPointMode {
  SSRange range;                 // the reference inserted last, or the current cell
  SSCoord anchor;                // where the pointer's pick of a range began
  int32_t shown;                 // the pick is shown highlighted
  int32_t window;                // index of the window current when the pick came
  int32_t on;                    // point mode is on
  SSCoord cell;                  // the point cursor: the keys move it
  char inserted[kPointTextMax];  // the reference text placed last, "" none
  int32_t insertPos;             // where it starts in the edit text
  int16_t staleHighlight;        // a click in an editor ended point mode
  int16_t dotExtension;          // '.' typed after a single picked cell
  int16_t pickFlag;              // a pointer pick is in progress
};

}  // namespace gridwork
