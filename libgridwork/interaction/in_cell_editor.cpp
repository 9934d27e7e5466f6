// Least body that the in-cell editor completes: no cell is ever edited in
// place yet, so there is no open cell to hide or show.
#include "interaction/in_cell_editor.h"

namespace gridwork {

void ssResetInCellEdit(SSContext*, SSWindowRec*) {}

}  // namespace gridwork
