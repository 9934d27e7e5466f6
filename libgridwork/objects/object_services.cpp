// Least bodies (weak) of the chart services until the charts work lands:
// charts keep the data they have and a copied chart shares nothing with its
// source.
#include "objects/object_services.h"

#include "objects/sheet_object.h"

namespace gridwork {

__attribute__((weak)) void ssVfyChartUpdate(SSContext*, SSObject*) {}
__attribute__((weak)) void ssReadInsetObj(SSContext*, SSObject*, SSObject*) {}
__attribute__((weak)) void ssHandleChartCopy(SSContext*, SSObject*, SSObject*) {}

}  // namespace gridwork
