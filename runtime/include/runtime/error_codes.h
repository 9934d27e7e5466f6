// Operating-system errors as the suite's message numbers. The table is the
// suite's, keyed by errno name, so it holds on any numbering of errno.
#pragma once

#include "runtime/api.h"

extern "C" {

// The message number of the current errno: ENOENT 10254, EACCES 10265, ...;
// an errno the suite has no message for gives 10333.
RT_API int ErrnoErr(void);
// The same for an errno value (errno itself is neither read nor changed).
RT_API int ErrnoErrOf(int err);

}  // extern "C"
