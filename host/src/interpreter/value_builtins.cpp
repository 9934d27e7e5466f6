// The host's further builtins of values, reached by name: the other names
// the suite's macros call the language's own builtins by (UPPERCASE@,
// LOWERCASE@, SORT@, TRUNC_ARRAY@, ARRAY_INDEX@, INT@), the sorted order of
// an array's indexes, an array without some of its elements, a number as a
// text, the object of the error being handled, a text of the host's message
// catalogue and the current date and time.
//   SORT_INDEXED@(A [, DESCENDING [, COLUMN]]) the indexes of A's elements
//   in SORT@'s order; ARRAY_DELETE@(A, INDEX [, COUNT]) a copy of A without
//   COUNT (1) elements from INDEX; NUM_TO_STRING@(N [, DECIMALS]) N as
//   STRING@ writes it, or with that many decimals (0 to 15); ERROR_OBJECT@()
//   the argument of the error the innermost catch block handles;
//   GET_MESSAGE@(NUMBER) the catalogue's text; CURRENT_TIME@() the local
//   date and time as a date value (serial day and day fraction).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "builtin_table.h"
#include "host/texts.h"
#include "interpreter_run.h"
#include "value_ops.h"

namespace host::interp {
namespace {

MoxData SortIndexed(int32_t n, const MoxData* a) {
  const std::vector<int32_t> order =
      builtins::SortedOrder(Arg(n, a, 0), Truth(Slot::Borrowed(Arg(n, a, 1))), Arg(n, a, 2));
  MoxData out = WqMakeArray(0);
  for (size_t k = 0; k < order.size(); ++k)
    out = WqAddIntToArray(out, static_cast<int32_t>(k), order[k]);
  return out;
}

MoxData ArrayDelete(int32_t n, const MoxData* a) {
  const MoxData source = Arg(n, a, 0);
  const int32_t size = WqIsArray(source) ? WqArraySize(source) : 0;
  const int32_t from = IntArg(n, a, 1);
  const int32_t count = IntArg(n, a, 2, 1);
  MoxData out = WqMakeArray(0);
  int32_t kept = 0;
  for (int32_t k = 0; k < size; ++k) {
    if (k >= from && k - from < count) continue;
    out = WqAddArrayToArray(out, kept++, WqArrayElement(source, k));
  }
  return out;
}

MoxData NumToString(int32_t n, const MoxData* a) {
  const MoxData v = Arg(n, a, 0);
  if (!WqIsNumber(v) && !WqIsFloatable(v))
    RaiseMacroError("A number is expected", TextArg(n, a, 0).c_str());
  if (Arg(n, a, 1) == 0) {
    if (WqIsNumber(v)) return Text(TextArg(n, a, 0));
    const MoxData number = WqMakeFloatData(WqFloatFromDataPtr(v));
    const std::string text = WqStrPtrFromDataPtr(number);
    WqFreeData(number);
    return Text(text);
  }
  const int32_t decimals = IntArg(n, a, 1);
  if (decimals < 0 || decimals > 15)
    RaiseMacroError("The number of decimals is out of range", std::to_string(decimals).c_str());
  const double value = WqFloatFromDataPtr(v);
  if (!std::isfinite(value)) RaiseMacroError("A number is expected", TextArg(n, a, 0).c_str());
  char out[400];
  std::snprintf(out, sizeof out, "%.*f", decimals, value);
  return Text(out);
}

MoxData ErrorObject(int32_t, const MoxData*) { return Text(CurrentCaughtError().argument); }

MoxData GetMessage(int32_t n, const MoxData* a) {
  const MoxData v = Arg(n, a, 0);
  if (!WqIsNumber(v) && !WqIsFloatable(v))
    RaiseMacroError("A message number is expected", TextArg(n, a, 0).c_str());
  return Text(WqGetStr(WqIntFromDataPtr(v)));
}

MoxData CurrentTime(int32_t, const MoxData*) {
  int error = 0;
  const double now = ssNow(&error);
  if (error) RaiseMacroError("The time of day cannot be read");
  return WqMakeFloatData(now);
}

constexpr HostBuiltin kBuiltins[] = {
    {"UPPERCASE@", &builtins::UpperCase, kOnValues},
    {"LOWERCASE@", &builtins::LowerCase, kOnValues},
    {"SORT@", &builtins::SortArray, kOnValues},
    {"SORT_INDEXED@", &SortIndexed, kOnValues},
    {"TRUNC_ARRAY@", &builtins::TruncateArray, kOnValues},
    {"ARRAY_INDEX@", &builtins::FindInArray, kOnValues},
    {"ARRAY_DELETE@", &ArrayDelete, kOnValues},
    {"INT@", &builtins::ToInteger, kOnValues},
    {"NUM_TO_STRING@", &NumToString, kOnValues},
    {"ERROR_OBJECT@", &ErrorObject},
    {"GET_MESSAGE@", &GetMessage},
    {"CURRENT_TIME@", &CurrentTime, kOnValues},
};

}  // namespace

std::span<const HostBuiltin> ValueBuiltins() { return kBuiltins; }

}  // namespace host::interp
