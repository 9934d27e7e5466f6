// The macro functions of the graphics inset, installed by name when the
// host loads the library (WqShlibMoxInstall), family by family.
#pragma once

#include <cstdint>

namespace wqchart {

// The error number of every refusal of the inset's functions; the text
// says what failed and the argument names the task, path or value.
inline constexpr int32_t kGraphicError = 4135;

void InstallFileBuiltins();   // CREATE_GRAPHIC@, DESTROY_GRAPHIC$, READ/WRITE_GRAPHIC_FILE@
void InstallInsetBuiltins();  // measure_inset_object$, paint_inset_object$
void InstallChartBuiltins();  // GFX_CHART_CREATE@ ... GR_DOTS_TO_UNITS@ (chart_macros.cpp)

}  // namespace wqchart
