// The argument state of the worksheet functions in the sheet context: the
// range argument being read, the argument-walk words the evaluator clears
// and saves, and the element-wise argument mode. Made zero-filled with the
// context; only the function library reads it.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSBuiltinArgState {
  SSRange range;
  int32_t walk[2];
  int32_t saved[6];
  int32_t elementWise;
};

}  // namespace gridwork
