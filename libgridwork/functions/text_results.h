// Text results of the worksheet functions: the text is interned in the
// sheet's shared strings, one reference goes to the caller, the text flag is
// set and the string id travels in the returned double. CallBuiltin gives
// the reference back when the call fails after all.
#pragma once

#include <cstdint>
#include <string_view>

namespace gridwork {

struct SSContext;

// Longest text a worksheet function builds.
inline constexpr size_t kFuncTextLimit = 1096;

// A new or pooled text as the result.
double ssTextResult(SSContext* ctx, int* textFlag, std::string_view text);
// A string already pooled (a text argument, a cell's text) as the result.
double ssStringResult(SSContext* ctx, int* textFlag, uint32_t stringId);
// The shared-string id a fetched text argument carries.
inline uint32_t ssArgStringId(double value) {
  return static_cast<uint32_t>(static_cast<int64_t>(value));
}

}  // namespace gridwork
