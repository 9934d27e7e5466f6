// The names of the WMF functions. See mf_records.h.
#include "pictures/mf_records.h"

#include <iterator>

namespace slideconv {

namespace {

constexpr MfFuncName GDI_func_table[] = {
#define MF_FUNCTION(name, number) {number, #name},
#include "pictures/wmf_functions.def"
#undef MF_FUNCTION
    {0, "Unknown"},
};

}  // namespace

const MfFuncName& MfGetFunc(int function) {
  for (const MfFuncName& f : GDI_func_table)
    if (f.function == static_cast<std::uint16_t>(function)) return f;
  return GDI_func_table[std::size(GDI_func_table) - 1];
}

}  // namespace slideconv
