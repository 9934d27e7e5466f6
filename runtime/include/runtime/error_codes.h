// Operating-system errors as the suite's message numbers. The table is the
// suite's, keyed by errno name, so it holds on any numbering of errno.
#pragma once

#include "runtime/api.h"

extern "C" {

// The message number of the current errno: ENOENT 10254, EACCES 10265, ...;
// an errno the suite has no message for gives 10333.
RT_API int ErrnoErr(void);

}  // extern "C"
