// Line fitting of a WqText inside its field.
//
// Least bodies: the anchor is not realigned, and a run's first-line left offset is its indent's
// first value.
#include "runtime/text_layout.h"

extern "C" {

RT_API void wqtAlignPos(WqText*) {}

RT_API int firstLeftOffset(WqText*, TxAttr* run) {
  return run != nullptr && run->indent != nullptr ? run->indent->values[0] : 0;
}

}  // extern "C"
