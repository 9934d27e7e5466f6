// Least body (weak) of outgoing transfers until they land: the host refuses
// requests itself, so nothing is asked of the sheet.
#include "restructure/transfers.h"

namespace gridwork {

__attribute__((weak)) void SSnewXferOut(int32_t, void*) {}

}  // namespace gridwork
