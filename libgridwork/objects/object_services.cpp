// The object type of a document type, and least bodies (weak) of the chart
// services until the charts work lands: charts keep the data they have and
// a copied chart shares nothing with its source.
#include "objects/object_services.h"

#include "objects/sheet_object.h"
#include "runtime/file_header.h"

namespace gridwork {

__attribute__((weak)) int32_t ssObjTypeFromDocType(int32_t docType) {
  using wqrt::DocType;
  switch (static_cast<DocType>(docType)) {
    case DocType::kWords:
      return objtype::kWords;
    case DocType::kSpreadsheets:
      return objtype::kSheet;
    case DocType::kEquations:
      return objtype::kEquation;
    case DocType::kQueryData:
      return objtype::kData;
    case DocType::kBuilder:
      return objtype::kBuilder;
    default:
      return objtype::kGraphics;
  }
}

__attribute__((weak)) void ssVfyChartUpdate(SSContext*, SSObject*) {}
__attribute__((weak)) void ssReadInsetObj(SSContext*, SSObject*, SSObject*) {}
__attribute__((weak)) void ssHandleChartCopy(SSContext*, SSObject*, SSObject*) {}

}  // namespace gridwork
