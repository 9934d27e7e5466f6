// Identifies the runtime services library in traces.
#include "runtime/api.h"

extern "C" RT_API const char* wqrtVersion() { return "wqrt 1"; }
