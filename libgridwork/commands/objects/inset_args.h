// Reading the arguments of the object, chart, inset and button commands:
// elements of an argument array that may be absent, texts cut to the
// object records' text limit.
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"
#include "state/object_text.h"

namespace gridwork::insetargs {

// The element is there and holds a value.
inline bool Present(MoxData array, int32_t i) {
  return array != 0 && WqIsArray(array) && i >= 0 && i < WqArraySize(array) &&
         WqArrayElement(array, i) != 0;
}
inline MoxData At(MoxData array, int32_t i) {
  return Present(array, i) ? WqArrayElement(array, i) : 0;
}

inline bool IsText(MoxData v) { return v != 0 && WqIsString(v); }

// The string value's text, at most kObjTextMax characters; "" for any other
// value.
inline std::string Text(MoxData v) {
  if (!IsText(v)) return {};
  const char* s = WqStrPtrFromDataPtr(v);
  if (s == nullptr) return {};
  std::string out(s);
  if (out.size() > static_cast<size_t>(kObjTextMax)) out.resize(kObjTextMax);
  return out;
}
inline std::string TextAt(MoxData array, int32_t i) { return Text(At(array, i)); }

// The number of element i as an integer (0 when absent or not a number).
inline int32_t IntAt(MoxData array, int32_t i) {
  const MoxData v = At(array, i);
  if (v == 0 || !WqIsNumber(v)) return 0;
  return WqIsInt(v) ? WqIntFromDataPtr(v) : static_cast<int32_t>(WqFloatFromDataPtr(v));
}

// The name a command is given: the string itself, or element 0 of an array.
inline bool NameOf(MoxData v, std::string* name) {
  if (IsText(v)) {
    *name = Text(v);
    return true;
  }
  if (v != 0 && WqIsArray(v) && IsText(At(v, 0))) {
    *name = TextAt(v, 0);
    return true;
  }
  return false;
}

}  // namespace gridwork::insetargs
