// Document type codes and their header tokens (internal to the runtime).
#pragma once

#include <cstdint>

namespace wqrt {

// The code of a header token compared exactly (case counts); 151 for an unknown token.
int32_t DocTypeFromToken(const char* token);

}  // namespace wqrt
