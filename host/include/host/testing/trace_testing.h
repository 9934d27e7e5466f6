// Test API of the tracer: the lines written (traced and logged), oldest
// first, the latest 1,024 kept.
#pragma once

#include <string>
#include <vector>

#include "host/api.h"

namespace hosttest {

HOST_API std::vector<std::string> TracedLines();
HOST_API void ClearTracedLines();

}  // namespace hosttest
