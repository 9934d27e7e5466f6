// Least body (weak) of the width keys until column widths land: the width
// stays and the key asks for no display pass.
#include "interaction/column_widths.h"

namespace gridwork {

__attribute__((weak)) int IncColWidth(SSContext*, int32_t) { return 0; }

}  // namespace gridwork
