// The driver's 21 services, bound by position from the table the driver hands
// to the filter entry (ofShlibFuncInfo); the names in the table are not
// compared. They keep the services of the last import. Only sbstowcs is called
// through them; every other call goes through the copies in pptInfo.
#pragma once

#include "compdoc/filter_services.h"

namespace slideconv {

extern compdoc::OleReportErrorFn OFEXPORT_OleReportError;
extern compdoc::OleReportStatusFn OFEXPORT_OleReportStatus;
extern compdoc::OleLogStringFn OFEXPORT_OleLogString;
extern compdoc::OleGetUnknownFontFn OFEXPORT_OleGetUnknownFont;
extern compdoc::OleGetUnknownObjectFn OFEXPORT_OleGetUnknownObject;
extern compdoc::OleGetUnknownFormulaFn OFEXPORT_OleGetUnknownFormula;
extern compdoc::OleGetUnknownLinkFn OFEXPORT_OleGetUnknownLink;
extern compdoc::OleGetTextFn OFEXPORT_OleGetSystemDir;
extern compdoc::OleGetTextFn OFEXPORT_OleGetUserDir;
extern compdoc::OleGetTextFn OFEXPORT_OleGetWqLangDir;
extern compdoc::OleGetTextFn OFEXPORT_OleGetDisplayName;
extern compdoc::OleGetIntFn OFEXPORT_OleGetWqLang;
extern compdoc::OleGetIntFn OFEXPORT_OleGetNumSlides;
extern compdoc::OleGetIntFn OFEXPORT_OleGetFSBehavior;
extern compdoc::OleReportStgErrorFn OFEXPORT_OleReportStgError;
extern compdoc::StgOpenStorageFn OFEXPORT_StgOpenStorage;
extern compdoc::sbstowcsFn OFEXPORT_sbstowcs;
extern compdoc::wcstosbsFn OFEXPORT_wcstosbs;
extern compdoc::wcslenFn OFEXPORT_wcslen;
extern compdoc::wcscpyFn OFEXPORT_wcscpy;
extern compdoc::MultiByteToWideCharFn OFEXPORT_MultiByteToWideChar;

void LoadOleExportFuncs(const ofShlibFuncInfo* services);

}  // namespace slideconv

// The same binding as a plain function; nothing in the system calls it.
extern "C" void LoadOleExportFuncsC(const ofShlibFuncInfo* services);
