// Least bodies (weak) of the object and chart fix-ups after structural
// changes, for the issue that makes charts and anchors follow cells.
#include "objects/object_moves.h"

namespace gridwork {

__attribute__((weak)) void MvFixChartRanges(SSContext*, const SSRange*, const SSRange*,
                                            const SSRange*) {}
__attribute__((weak)) int FixInsertGraphicObjects(SSContext*, const SSRange*, int, int32_t, char**,
                                                  int) {
  return 1;
}
__attribute__((weak)) void FixDeleteGraphicObjects(SSContext*, const SSRange*, int) {}
__attribute__((weak)) void ssAddRemoveDataGroups(SSContext*) {}

}  // namespace gridwork
