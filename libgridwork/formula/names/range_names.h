// The rules and the hash of range names: whether a text may name a range,
// the hash the name tables use, and a text made into a valid name.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

int VfyRName(SSContext* ctx, const char* name);
uint32_t HashName(SSContext* ctx, const char* name);
// REQUIRES: destination holds n + 4 bytes.
int AssureValidRangeName(SSContext* ctx, const char* source, char* destination, int32_t n);
int ssFixName(SSContext* ctx, char* text);

}  // namespace gridwork
