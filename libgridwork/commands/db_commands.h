// The database commands of the macro layer, and the array-formula table's
// queries beside them.
#pragma once

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// The text of every array formula's output range, in table order (an empty
// array when there is none).
MoxData SSMoxGetOutputArrays(SSContext* ctx);

}  // namespace gridwork
