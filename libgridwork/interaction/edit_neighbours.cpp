// Least body (weak) of the call in edit_neighbours.h: the vocabulary is English
// until the language settings land.
#include "interaction/edit_neighbours.h"

namespace gridwork {

__attribute__((weak)) int ModeIsEnglish(SSContext*) { return 1; }

}  // namespace gridwork
