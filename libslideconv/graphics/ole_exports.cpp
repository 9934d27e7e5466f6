// Binding the driver's services by position (see ole_exports.h).
#include "graphics/ole_exports.h"

namespace slideconv {

// Keeps the driver's services in global function pointers, which are null until a table is loaded.
// LoadOleExportFuncs takes entries 0 to 20 in order and passes each to Bind, which casts the
// entry's func to the type of the pointer it fills. A later load overwrites them all, and the C
// entry point forwards to the same routine.
compdoc::OleReportErrorFn OFEXPORT_OleReportError = nullptr;
compdoc::OleReportStatusFn OFEXPORT_OleReportStatus = nullptr;
compdoc::OleLogStringFn OFEXPORT_OleLogString = nullptr;
compdoc::OleGetUnknownFontFn OFEXPORT_OleGetUnknownFont = nullptr;
compdoc::OleGetUnknownObjectFn OFEXPORT_OleGetUnknownObject = nullptr;
compdoc::OleGetUnknownFormulaFn OFEXPORT_OleGetUnknownFormula = nullptr;
compdoc::OleGetUnknownLinkFn OFEXPORT_OleGetUnknownLink = nullptr;
// Four services share this type and the next three share another, so the compiler cannot notice
// two of them swapped in the binding list.
compdoc::OleGetTextFn OFEXPORT_OleGetSystemDir = nullptr;
compdoc::OleGetTextFn OFEXPORT_OleGetUserDir = nullptr;
compdoc::OleGetTextFn OFEXPORT_OleGetWqLangDir = nullptr;
compdoc::OleGetTextFn OFEXPORT_OleGetDisplayName = nullptr;
compdoc::OleGetIntFn OFEXPORT_OleGetWqLang = nullptr;
compdoc::OleGetIntFn OFEXPORT_OleGetNumSlides = nullptr;
compdoc::OleGetIntFn OFEXPORT_OleGetFSBehavior = nullptr;
compdoc::OleReportStgErrorFn OFEXPORT_OleReportStgError = nullptr;
compdoc::StgOpenStorageFn OFEXPORT_StgOpenStorage = nullptr;
compdoc::sbstowcsFn OFEXPORT_sbstowcs = nullptr;
compdoc::wcstosbsFn OFEXPORT_wcstosbs = nullptr;
compdoc::wcslenFn OFEXPORT_wcslen = nullptr;
compdoc::wcscpyFn OFEXPORT_wcscpy = nullptr;
compdoc::MultiByteToWideCharFn OFEXPORT_MultiByteToWideChar = nullptr;

namespace {

// F is deduced from the pointer, so its declaration alone sets the type that the entry is cast to.
template <class F>
void Bind(F& pointer, const ofShlibFuncInfo* services, int k) {
  pointer = reinterpret_cast<F>(services[k].func);
}

}  // namespace

// The table needs at least 21 entries; a null func is stored as it is.
void LoadOleExportFuncs(const ofShlibFuncInfo* t) {
  Bind(OFEXPORT_OleReportError, t, 0);
  Bind(OFEXPORT_OleReportStatus, t, 1);
  Bind(OFEXPORT_OleLogString, t, 2);
  Bind(OFEXPORT_OleGetUnknownFont, t, 3);
  Bind(OFEXPORT_OleGetUnknownObject, t, 4);
  Bind(OFEXPORT_OleGetUnknownFormula, t, 5);
  Bind(OFEXPORT_OleGetUnknownLink, t, 6);
  Bind(OFEXPORT_OleGetSystemDir, t, 7);
  Bind(OFEXPORT_OleGetUserDir, t, 8);
  Bind(OFEXPORT_OleGetWqLangDir, t, 9);
  Bind(OFEXPORT_OleGetDisplayName, t, 10);
  Bind(OFEXPORT_OleGetWqLang, t, 11);
  Bind(OFEXPORT_OleGetNumSlides, t, 12);
  Bind(OFEXPORT_OleGetFSBehavior, t, 13);
  Bind(OFEXPORT_OleReportStgError, t, 14);
  Bind(OFEXPORT_StgOpenStorage, t, 15);
  Bind(OFEXPORT_sbstowcs, t, 16);
  Bind(OFEXPORT_wcstosbs, t, 17);
  Bind(OFEXPORT_wcslen, t, 18);
  Bind(OFEXPORT_wcscpy, t, 19);
  Bind(OFEXPORT_MultiByteToWideChar, t, 20);
}

}  // namespace slideconv

// C linkage keeps the symbol name unmangled.
extern "C" void LoadOleExportFuncsC(const ofShlibFuncInfo* services) {
  slideconv::LoadOleExportFuncs(services);
}
