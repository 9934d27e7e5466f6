// Cell entry text. Least body until external links land: no document has
// links yet, so no cell lies in a link's target range.
#include "interaction/cell_entry_text.h"

namespace gridwork {

const SSNameEntry* CellInExtRange(SSContext*, int, int32_t, int, int) { return nullptr; }

}  // namespace gridwork
