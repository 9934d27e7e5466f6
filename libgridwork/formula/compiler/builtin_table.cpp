// The generated rows of Zbuiltins and func_table. Row numbers in the .def
// are checked against their place, so the list cannot drift out of order.
#include "formula/compiler/builtin_table.h"

namespace gridwork {

namespace {

constexpr int kRowNumbers[] = {
#define GW_BUILTIN(row, name, help, flags, handler) row,
#define GW_CALL_THROUGH(row, flags, handler) row,
#include "formula/compiler/builtin_functions.def"
#undef GW_BUILTIN
#undef GW_CALL_THROUGH
};
static_assert(sizeof kRowNumbers / sizeof kRowNumbers[0] == kBuiltinRows,
              "builtin_functions.def must list all 164 rows");

constexpr bool RowsInOrder() {
  for (int i = 0; i < kBuiltinRows; ++i) {
    if (kRowNumbers[i] != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "builtin_functions.def rows must run 0..163 in order");

}  // namespace

SSBuiltinRow Zbuiltins[kBuiltinRows] = {
#define GW_BUILTIN(row, name, help, flags, handler) {nullptr, nullptr, flags},
#define GW_CALL_THROUGH(row, flags, handler) {nullptr, nullptr, flags},
#include "formula/compiler/builtin_functions.def"
#undef GW_BUILTIN
#undef GW_CALL_THROUGH
};

const SSFuncTableRow func_table[kNamedBuiltins] = {
#define GW_BUILTIN(row, name, help, flags, handler) {name, help},
#define GW_CALL_THROUGH(row, flags, handler)
#include "formula/compiler/builtin_functions.def"
#undef GW_BUILTIN
#undef GW_CALL_THROUGH
};

}  // namespace gridwork
