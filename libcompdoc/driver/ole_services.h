// The driver's services: the 21 handed to filters in `func_table` (in table
// order) and the driver-internal ones. They reach Java only inside a run (see
// java_context.h); otherwise they do nothing and leave out values 0 or null.
// Out texts are malloc blocks that the caller frees.
#pragma once

#include "compdoc/filter_services.h"

namespace compdoc::driver {

void OleReportError(int status, const char* text);
void OleReportStatus(int status, int taskStatus, const char* taskName);
void OleLogString(const char* text);
void OleGetUnknownFont(const char* name, int* mode, char** replacement, int charSet);
void OleGetUnknownObject(int* mode);
void OleGetUnknownFormula(const char* formula, int* mode, char** replacement);
void OleGetUnknownLink(const char* link, int* mode, char** replacement);
void OleGetSystemDir(char** text);
void OleGetUserDir(char** text);
void OleGetWqLangDir(char** text);
void OleGetDisplayName(char** text);
void OleGetWqLang(int* value);
void OleGetNumSlides(int* value);
void OleGetFSBehavior(int* mode);
void OleReportStgError(int status, const char* name, const char* extra);
// StgOpenStorage is the storage layer's own (compdoc/storage.h).
int sbstowcs(WCHAR16* dest, const char* source, int count);
int wcstosbs(char* dest, const WCHAR16* source, int count);
int wcslen(const WCHAR16* text);
WCHAR16* wcscpy(WCHAR16* dest, const WCHAR16* source);
int MultiByteToWideChar(unsigned codePage, unsigned long flags, const char* source,
                        int sourceLength, WCHAR16* dest, int destCount);

// Driver-internal.
void OleReportFileSize(int size);
void OleSetCodePage(int codePage);
void OleAddSummary(char** texts, int codePage);  // list ended by null
void OleSetNumSlides(int count);
char* get_oleErrorString(HRESULT status, const char* name);  // malloc text
void delete_caches();
// Shift-JIS to the bytes Java's modified UTF-8 takes; `dest` needs three
// bytes per source byte plus three.
void MBsjis2utf(const char* source, char* dest);

extern ofShlibFuncInfo func_table[kFilterServiceCount + 1];

}  // namespace compdoc::driver
