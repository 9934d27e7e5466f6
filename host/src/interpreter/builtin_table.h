// The numbered builtins of the macro language (host/mox_builtins.def): the
// body of a number for the dispatch loop and the code check, and the table
// by name that MoxCallByName searches with the host's other builtins.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "../internal/host_builtins.h"

namespace host::interp {

// The body of builtin `number`, or null.
MoxFunction BuiltinByNumber(uint32_t number);

std::span<const HostBuiltin> NumberedBuiltins();

// The bodies, one per line of the table, in builtins_*.cpp.
namespace builtins {
#define MOX_BUILTIN(number, body, name, least, most, reach) \
  MoxData body(int32_t count, const MoxData* args);
#include "host/mox_builtins.def"
#undef MOX_BUILTIN

// The indexes of the array's elements in their sorted order (stable; by
// element COLUMN of each when it is not null), as SORT_ARRAY@ orders them.
std::vector<int32_t> SortedOrder(MoxData source, bool descending, MoxData column);
}  // namespace builtins

}  // namespace host::interp
