// Storing codes into the encoding caches (see runtime/font_encodings.h).
#pragma once

#include "runtime/font_encodings.h"

namespace wqrt::fonts {
// Stores a code under a character name in an encoding cache: false without memory.
bool StoreCode(int cache, const char* characterName, int code);
}  // namespace wqrt::fonts
