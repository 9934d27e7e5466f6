// Small makers and a short text form of macro values for the command tests
// that compare whole results.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "host/macro_values.h"

namespace gridwork::testing::mox {

inline MoxData S(const char* text) { return WqMakeStrData(-1, text); }
inline MoxData I(int32_t n) { return WqMakeIntData(n); }
// An array that takes the values over (a 0 is an empty element).
inline MoxData A(std::initializer_list<MoxData> items) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (MoxData v : items) a = WqWriteArray(a, i++, v);
  return a;
}

// Strings quoted, arrays in brackets, null as -.
inline std::string Show(MoxData v) {
  if (v == 0) return "-";
  if (WqIsArray(v)) {
    std::string out = "[";
    for (int32_t i = 0; i < WqArraySize(v); ++i)
      out += (i > 0 ? " " : "") + Show(WqArrayElement(v, i));
    return out + "]";
  }
  if (WqIsString(v)) return std::string("'") + WqStrPtrFromDataPtr(v) + "'";
  if (WqIsInt(v)) return std::to_string(WqIntFromDataPtr(v));
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", WqFloatFromDataPtr(v));
  return text;
}

}  // namespace gridwork::testing::mox
