// Least body (weak) until the database registry keeps its ranges: nothing
// to move.
#include "restructure/db_moves.h"

namespace gridwork {

__attribute__((weak)) void MvDbRanges(SSContext*, const SSRange*, const SSRange*, const SSRange*) {}

}  // namespace gridwork
