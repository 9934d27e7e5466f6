// Identifies the host stand-in in traces.
#include "host/api.h"

extern "C" HOST_API const char* WqHostVersion() { return "host stand-in 1"; }
