// Document types, application types and application ids as the inset
// service maps them, with the two builtins that answer them by name, and
// the units of the sizes insets report (host/insets.h).
//
// Application types: 1 word processor, 2 graphics, 3 spreadsheet, 5 sound,
// 6 equation, 7 data, 9 HTML, 11 application builder. The stand-in's
// application id of a type is the type itself.
#include <algorithm>
#include <cmath>
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "host/insets.h"
#include "host/interpreter.h"
#include "runtime/file_header.h"

namespace host::files {
namespace {

using wqrt::DocType;

constexpr int32_t kSoundDocument = 150;

// 0 when the document type belongs to no application here.
int32_t AppTypeOfDocType(int32_t docType) {
  if (docType == kSoundDocument) return 5;
  switch (static_cast<DocType>(docType)) {
    case DocType::kWords:
      return 1;
    case DocType::kGraphics:
    case DocType::kRaster:
      return 2;
    case DocType::kSpreadsheets:
      return 3;
    case DocType::kEquations:
      return 6;
    case DocType::kQueryData:
      return 7;
    case DocType::kBuilder:
      return 11;
    default:
      return 0;
  }
}

bool KnownAppType(int32_t appType) {
  switch (appType) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 9:
    case 11:
      return true;
    default:
      return false;
  }
}

constexpr int32_t kNoApplication = 4135;

// WQ_APP_TYPE_FROM_DOC_TYPE@(DOCTYPE): the application type, or an error
// for a type no application reads.
MoxData AppTypeFromDocType(int32_t n, const MoxData* a) {
  const int32_t docType = host::interp::IntArg(n, a, 0);
  const int32_t appType = AppTypeOfDocType(docType);
  if (appType == 0)
    MoxStrAbort(kNoApplication, "No application for the document type",
                std::to_string(docType).c_str());
  return WqMakeIntData(appType);
}

// WQ_APP_ID_FROM_TYPE$(APPTYPE): the application id of the type.
MoxData AppIdFromType(int32_t n, const MoxData* a) {
  const int32_t appType = host::interp::IntArg(n, a, 0);
  if (!KnownAppType(appType))
    MoxStrAbort(kNoApplication, "No application of that type", std::to_string(appType).c_str());
  return WqMakeIntData(appType);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"WQ_APP_TYPE_FROM_DOC_TYPE@", &AppTypeFromDocType},
    {"WQ_APP_ID_FROM_TYPE$", &AppIdFromType},
};

}  // namespace

std::span<const host::interp::HostBuiltin> InsetBuiltins() { return kBuiltins; }

}  // namespace host::files

extern "C" {

HOST_API int32_t WqExtractUnits(TaskId, MoxData units, WqUnitsRec* out) {
  if (out == nullptr) return -1;
  *out = WqUnitsRec{1000.0, 1.0, 0.0};
  if (units == 0 || !WqIsArray(units)) return -1;
  const double per = WqFloatFromArray(units, 0), inches = WqFloatFromArray(units, 1);
  if (!(per > 0) || !(inches > 0) || !std::isfinite(per) || !std::isfinite(inches)) return -1;
  *out = WqUnitsRec{per, inches, WqFloatFromArray(units, 2)};
  return 0;
}

HOST_API int32_t WqUnitsToDots(const WqUnitsRec* u, double length) {
  const WqUnitsRec mils{1000.0, 1.0, 0.0};
  if (u == nullptr) u = &mils;
  const double v = std::floor((length + u->origin) * 1000.0 * u->inches / u->units + 0.5);
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

HOST_API int WqDocTypeIsNative(int32_t docType) {
  switch (static_cast<wqrt::DocType>(docType)) {
    case wqrt::DocType::kWords:
    case wqrt::DocType::kGraphics:
    case wqrt::DocType::kSpreadsheets:
    case wqrt::DocType::kMacros:
    case wqrt::DocType::kEquations:
    case wqrt::DocType::kMoxArray:
    case wqrt::DocType::kQueryData:
    case wqrt::DocType::kBuilder:
    case wqrt::DocType::kObjClass:
    case wqrt::DocType::kBuilderDistribution:
    case wqrt::DocType::kMoxTable:
    case wqrt::DocType::kBuilderTurbo:
    case wqrt::DocType::kMenuBar:
      return 1;
    default:
      return 0;
  }
}

}  // extern "C"
