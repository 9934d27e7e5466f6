// `func_table`: the 21 services in the order filters bind them by position,
// then the ending null pair.
#include "driver/ole_services.h"

namespace compdoc::driver {
namespace {

template <class F>
void* Fn(F* f) {
  return reinterpret_cast<void*>(f);
}

}  // namespace

ofShlibFuncInfo func_table[kFilterServiceCount + 1] = {
    {"OleReportError", Fn(&OleReportError)},
    {"OleReportStatus", Fn(&OleReportStatus)},
    {"OleLogString", Fn(&OleLogString)},
    {"OleGetUnknownFont", Fn(&OleGetUnknownFont)},
    {"OleGetUnknownObject", Fn(&OleGetUnknownObject)},
    {"OleGetUnknownFormula", Fn(&OleGetUnknownFormula)},
    {"OleGetUnknownLink", Fn(&OleGetUnknownLink)},
    {"OleGetSystemDir", Fn(&OleGetSystemDir)},
    {"OleGetUserDir", Fn(&OleGetUserDir)},
    {"OleGetWqLangDir", Fn(&OleGetWqLangDir)},
    {"OleGetDisplayName", Fn(&OleGetDisplayName)},
    {"OleGetWqLang", Fn(&OleGetWqLang)},
    {"OleGetNumSlides", Fn(&OleGetNumSlides)},
    {"OleGetFSBehavior", Fn(&OleGetFSBehavior)},
    {"OleReportStgError", Fn(&OleReportStgError)},
    {"StgOpenStorage", Fn(&StgOpenStorage)},
    {"sbstowcs", Fn(&sbstowcs)},
    {"wcstosbs", Fn(&wcstosbs)},
    {"wcslen", Fn(&wcslen)},
    {"wcscpy", Fn(&wcscpy)},
    {"MultiByteToWideChar", Fn(&MultiByteToWideChar)},
    {nullptr, nullptr},
};

}  // namespace compdoc::driver
