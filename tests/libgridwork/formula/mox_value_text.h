// A macro value told compactly for the array tests: _ for none, numbers by
// %g with NA and ERR for the sheet's special values, "text" quoted, #NA and
// #ERROR for the binary ones, [a, b] for arrays.
#pragma once

#include <cstdio>
#include <string>

#include "host/macro_values.h"
#include "model/special_values.h"

namespace gridwork::testing {

inline std::string MoxValueText(MoxData v) {
  if (v == 0) return "_";
  if (WqIsArray(v)) {
    std::string s = "[";
    for (int32_t i = 0; i < WqArraySize(v); ++i)
      s += (i ? ", " : "") + MoxValueText(WqArrayElement(v, i));
    return s + "]";
  }
  if (WqIsString(v)) return std::string("\"") + WqStrPtrFromDataPtr(v) + "\"";
  if (WqIsBinary(v)) return WqSSIsNa(v) ? "#NA" : "#ERROR";
  const double d = WqFloatFromDataPtr(v);
  if (d == sSPLNA) return "NA";
  if (d == sSPLERROR) return "ERR";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

}  // namespace gridwork::testing
