// Display of a WqText on a drawable, and the extent of its displayed characters.
//
// Least bodies: display is not built yet; both report that the text cannot be displayed and the
// extent is all 0.
#include <algorithm>

#include "runtime/font_cache.h"
#include "runtime/text_layout.h"

extern "C" {

RT_API char* getOverallBounder(WqText* text, int, int, std::int32_t* rect) {
  if (rect != nullptr) std::fill(rect, rect + 4, 0);
  if (text == nullptr) return getErrString("The text pointer was null..", nullptr);
  return getErrString("The text cannot be measured", nullptr);
}

RT_API char* dispTx(unsigned long, WqText* text, const std::int32_t*) {
  if (text == nullptr) return getErrString("The text pointer was null..", nullptr);
  return getErrString("The text cannot be displayed", nullptr);
}

}  // extern "C"
