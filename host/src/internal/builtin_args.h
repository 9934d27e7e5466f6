// Reading the arguments of a builtin body: each may be missing (a call
// passes as many as it has), and a missing one reads as null.
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"

namespace host::interp {

// Raises the macro error of the text, with the argument (value_ops.cpp).
[[noreturn]] void RaiseMacroError(const char* text, const char* argument = "");

inline MoxData Arg(int32_t count, const MoxData* args, int32_t i) {
  return i < count ? args[i] : 0;
}

inline std::string TextArg(int32_t count, const MoxData* args, int32_t i) {
  const MoxData v = Arg(count, args, i);
  if (WqIsString(v) || WqIsBinary(v))
    return std::string(WqStrPtrFromDataPtr(v), static_cast<size_t>(WqDataLength(v)));
  return WqStrPtrFromDataPtr(v);
}

inline int32_t IntArg(int32_t count, const MoxData* args, int32_t i, int32_t missing = 0) {
  const MoxData v = Arg(count, args, i);
  return v == 0 ? missing : WqIntFromDataPtr(v);
}

inline double NumberArg(int32_t count, const MoxData* args, int32_t i, double missing = 0.0) {
  const MoxData v = Arg(count, args, i);
  return v == 0 ? missing : WqFloatFromDataPtr(v);
}

inline MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.data());
}
inline MoxData Boolean(bool b) { return WqMakeIntData(b ? 1 : 0); }

}  // namespace host::interp
