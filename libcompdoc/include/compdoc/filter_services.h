// The contract between the driver and a filter library: the entry a filter
// exports, and the table of 21 services the driver hands it, which a filter
// binds by position (the names are there to check, not to look up). Texts are
// zero-ended byte strings; out texts are malloc blocks that the filter frees.
// 16-bit strings are UTF-16 units ended by a zero unit.
#pragma once

#include <cstddef>

#include "compdoc/storage.h"

extern "C" {

struct ofShlibFuncInfo {
  const char* name;
  void* func;
};

// Filter entry: (16-bit input path, 16-bit output path, service table) →
// 0 imported, 9 fast-save import aborted, anything else failed.
typedef int (*ofFilterEntry)(const compdoc::WCHAR16* input, const compdoc::WCHAR16* output,
                             ofShlibFuncInfo* services);

}  // extern "C"

namespace compdoc {

constexpr int kFilterServiceCount = 21;

// The services' signatures, in table order.
using OleReportErrorFn = void (*)(int status, const char* text);
using OleReportStatusFn = void (*)(int status, int taskStatus, const char* taskName);
using OleLogStringFn = void (*)(const char* text);
using OleGetUnknownFontFn = void (*)(const char* name, int* mode, char** replacement, int charSet);
using OleGetUnknownObjectFn = void (*)(int* mode);
using OleGetUnknownFormulaFn = void (*)(const char* formula, int* mode, char** replacement);
using OleGetUnknownLinkFn = void (*)(const char* link, int* mode, char** replacement);
using OleGetTextFn = void (*)(char** text);  // system, user, language dir, display name
using OleGetIntFn = void (*)(int* value);    // language, slide count, fast-save answer
using OleReportStgErrorFn = void (*)(int status, const char* name, const char* extra);
using StgOpenStorageFn = HRESULT (*)(const WCHAR16* path, IStorage* priority, std::uint32_t mode,
                                     WCHAR16** exclude, std::uint32_t reserved, IStorage** out);
using sbstowcsFn = int (*)(WCHAR16* dest, const char* source, int count);
using wcstosbsFn = int (*)(char* dest, const WCHAR16* source, int count);
using wcslenFn = int (*)(const WCHAR16* text);
using wcscpyFn = WCHAR16* (*)(WCHAR16* dest, const WCHAR16* source);
using MultiByteToWideCharFn = int (*)(unsigned codePage, unsigned long flags, const char* source,
                                      int sourceLength, WCHAR16* dest, int destCount);

}  // namespace compdoc
