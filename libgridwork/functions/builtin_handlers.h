// The worksheet functions behind the rows of the built-in table, declared
// once from formula/compiler/builtin_functions.def; the shell's wiring puts
// them into Zbuiltins. Every one is defined with GW_BUILTIN_HANDLER (the
// chart row's in objects/chart_send.cpp, the others in this folder).
#pragma once

#include "formula/compiler/builtin_table.h"

namespace gridwork {

#define GW_CALL_THROUGH(row, flags, handler)                                        \
  double handler(SSContext* ctx, int16_t* status, int* textFlag, void* styleOrCall, \
                 MoxData* arrayResult, SSRange** rangeResult, int* numberStyle);
#define GW_BUILTIN(row, name, help, flags, handler) GW_CALL_THROUGH(row, flags, handler)
#include "formula/compiler/builtin_functions.def"
#undef GW_BUILTIN
#undef GW_CALL_THROUGH

}  // namespace gridwork
