// Incremental redisplay (lift): where an edit begins, how live characters map to the snapshot, and
// clearing screen areas with the lift colour.
//
// Least bodies: the edit begins at the given index, a live character maps to the snapshot by the
// first editable index alone, and nothing is drawn.
#include "runtime/text_layout.h"

extern "C" {

RT_API int wqtEditPos(WqText* text, int index) {
  if (text == nullptr) return 0;
  return index < 0 ? 0 : (index > text->count ? text->count : index);
}

RT_API int getOldIndex(WqText* text, int index) {
  return text != nullptr ? index - text->edit.first_editable : index;
}

}  // extern "C"

namespace wqrt {

void FillLiftRects(WqText*, unsigned long, const std::int32_t (*)[4], int) {}

}  // namespace wqrt
