// The builtins that reach the spreadsheet module (mox_builtins.def, 355,
// 432, 440-448), bound by name from its export table: the table the
// launcher gave the window manager (WqSetModuleExports), else any suite
// library's table that has the entry (WqAddSuiteLibrary). Without the
// module the call raises "The spreadsheet module is not loaded".
//   355 MoxbSSCall(MoxSSCallArgs): an error the command raises is reported
//       with WqError, so it is raised at the call;
//   432 MODULE_UTILITY@(SELECTOR, ARGS): selector 6 is ssXUtil(ARGS);
//   440-448 the exported date functions of ssfuncs' nine macro functions,
//       with the worksheet's defaults for their optional arguments; a result
//       that is the sheet's error value comes back as the error value.
#include <cmath>
#include <vector>

#include "../internal/builtin_args.h"
#include "../modules/module_exports.h"
#include "builtin_table.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "value_ops.h"

namespace host::interp::builtins {
namespace {

constexpr int32_t kXUtilSelector = 6;
// The sheet's error value among doubles.
constexpr double kSheetError = -8.000000001e306;

template <typename F>
F Export(const char* name) {
  void* f = host::addins::ModuleExport(WQ_APP_SPREADSHEET, name);
  if (!f) f = WqFindSuiteExport(name);
  if (!f) RaiseMacroError("The spreadsheet module is not loaded", name);
  return reinterpret_cast<F>(f);
}

MoxData Result(double v) {
  return v == kSheetError || std::isnan(v) ? WqSSMakeErrorData() : WqMakeFloatData(v);
}

bool AnyError(int32_t n, const MoxData* a) {
  for (int32_t k = 0; k < n; ++k)
    if (WqSSIsError(a[k])) return true;
  return false;
}

// A holiday list as the date functions take it: the count, then the dates
// (every number of the value, or text that spells one, arrays walked in
// order).
void Collect(MoxData v, std::vector<double>* out, int depth) {
  if (WqIsArray(v) && depth < 4) {
    for (int32_t k = 0; k < WqArraySize(v); ++k) Collect(WqArrayElement(v, k), out, depth + 1);
  } else if (WqIsFloatable(v)) {
    out->push_back(WqFloatFromDataPtr(v));
  }
}
std::vector<double> Holidays(MoxData v) {
  std::vector<double> list{0.0};
  Collect(v, &list, 0);
  list[0] = static_cast<double>(list.size() - 1);
  return list;
}

using Num2 = double (*)(double, double);
using Num3 = double (*)(double, double, double);
using Text1 = double (*)(const char*);
using Holiday3 = double (*)(double, double, const double*);

}  // namespace

MoxData SheetCall(int32_t n, const MoxData* a) {
  auto call = Export<MoxData (*)(MoxData)>("MoxbSSCall");
  return call(Arg(n, a, 0));
}

MoxData ModuleUtility(int32_t n, const MoxData* a) {
  const int32_t selector = IntArg(n, a, 0);
  if (selector != kXUtilSelector)
    RaiseMacroError("No module utility has that selector", std::to_string(selector).c_str());
  return Export<MoxData (*)(MoxData)>("ssXUtil")(Arg(n, a, 1));
}

MoxData SsDateValue(int32_t n, const MoxData* a) {
  if (AnyError(n, a)) return WqSSMakeErrorData();
  return Result(Export<Text1>("ssDATEVALUE")(TextArg(n, a, 0).c_str()));
}

MoxData SsTimeValue(int32_t n, const MoxData* a) {
  if (AnyError(n, a)) return WqSSMakeErrorData();
  return Result(Export<Text1>("ssTIMEVALUE")(TextArg(n, a, 0).c_str()));
}

MoxData SsDays360(int32_t n, const MoxData* a) {
  if (AnyError(n, a)) return WqSSMakeErrorData();
  return Result(
      Export<Num3>("ssDAYS360")(NumberArg(n, a, 0), NumberArg(n, a, 1), NumberArg(n, a, 2, 0.0)));
}

MoxData SsEdate(int32_t n, const MoxData* a) {
  if (AnyError(n, a)) return WqSSMakeErrorData();
  return Result(Export<Num2>("ssEDATE")(NumberArg(n, a, 0), NumberArg(n, a, 1)));
}

MoxData SsEomonth(int32_t n, const MoxData* a) {
  if (AnyError(n, a)) return WqSSMakeErrorData();
  return Result(Export<Num2>("ssEOMONTH")(NumberArg(n, a, 0), NumberArg(n, a, 1)));
}

MoxData SsNetworkDays(int32_t n, const MoxData* a) {
  if (AnyError(n, a)) return WqSSMakeErrorData();
  const std::vector<double> holidays = Holidays(Arg(n, a, 2));
  return Result(
      Export<Holiday3>("ssNETWORKDAYS")(NumberArg(n, a, 0), NumberArg(n, a, 1), holidays.data()));
}

MoxData SsWeekday(int32_t n, const MoxData* a) {
  if (AnyError(n, a)) return WqSSMakeErrorData();
  return Result(Export<Num2>("ssWEEKDAY")(NumberArg(n, a, 0), NumberArg(n, a, 1, 1.0)));
}

MoxData SsWorkday(int32_t n, const MoxData* a) {
  if (AnyError(n, a)) return WqSSMakeErrorData();
  const std::vector<double> holidays = Holidays(Arg(n, a, 2));
  return Result(
      Export<Holiday3>("ssWORKDAY")(NumberArg(n, a, 0), NumberArg(n, a, 1), holidays.data()));
}

MoxData SsYearFrac(int32_t n, const MoxData* a) {
  if (AnyError(n, a)) return WqSSMakeErrorData();
  return Result(
      Export<Num3>("ssYEARFRAC")(NumberArg(n, a, 0), NumberArg(n, a, 1), NumberArg(n, a, 2, 0.0)));
}

}  // namespace host::interp::builtins
