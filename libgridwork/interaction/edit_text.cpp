// Least bodies (weak) of editor text editing until it lands: typed text is
// not taken and no editor holds a marked span.
#include "interaction/edit_text.h"

namespace gridwork {

__attribute__((weak)) int HandleEditLineEvent(SSContext*, SSLineEditor*, const void*, int,
                                              const char*) {
  return 0;
}
__attribute__((weak)) void ClearEditLineMarks(SSContext*) {}
__attribute__((weak)) void SelectEditLineText(SSContext*, SSLineEditor*, int32_t, int32_t) {}

}  // namespace gridwork
