// Decimal integers read the way atoi reads them (leading blanks, a sign, digits
// up to the first non-digit, 0 when none), clamped to the int range instead of
// overflowing. Internal to the runtime.
#pragma once

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace wqrt {

inline int ParseInt(const char* text) {
  if (text == nullptr) return 0;
  int saved = errno;
  long v = std::strtol(text, nullptr, 10);
  errno = saved;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace wqrt
