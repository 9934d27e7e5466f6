// The display owner's record of addresses (see display_globals.h). One copy
// for the process; an empty record until the owner registers.
#include "runtime/display_globals.h"

namespace wqrt {
namespace {
WqtDisplayGlobals registered{};
}  // namespace
}  // namespace wqrt

extern "C" {

RT_API void wqtSetDisplayGlobals(const WqtDisplayGlobals* globals) {
  wqrt::registered = globals != nullptr ? *globals : WqtDisplayGlobals{};
}

RT_API const WqtDisplayGlobals* wqtGetDisplayGlobals(void) { return &wqrt::registered; }

}  // extern "C"
