// Point mode: while a formula is typed, a range picked with the keys or the
// pointer is shown highlighted in one window and its reference goes into
// the edit line. The record lives in the sheet context, zero-filled (no
// point range shown) until point mode fills it.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSPointMode {
  SSRange range;      // the picked range
  SSCoord anchor;
  int32_t shown;      // the range is shown highlighted
  int32_t window;     // index of the window it is shown in
  int32_t on;         // point mode is on
};

}  // namespace gridwork
