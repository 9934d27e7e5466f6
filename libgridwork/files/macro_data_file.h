// Sources of external links that are not sheets, turned into small native
// files the link loader and the summary reader take: a macro value written
// as cells under the name "data_range", a saved macro-data file, the result
// of a macro call, a query document run through the data macros; and the
// choice among them by the source's document type.
#pragma once

#include "host/macro_values.h"
#include "model/messages/message_numbers.h"

namespace gridwork {

struct SSContext;

inline constexpr int kErrFileOpen = 10252;  // plus the system error number
inline constexpr int kErrFileStream = 10284;

// Writes the value as a native file at the path: an array of arrays as
// rows, an array of plain values as one column, one value as A1. 0 or the
// error; a failed write removes the file.
int MoxDataToSSFile(SSContext* ctx, MoxData value, const char* path);
// Calls the macro with the argument text and writes its result; the call's
// error or the writer's result.
int MoxCallToSS(SSContext* ctx, const char* function, const char* outPath, const char* argument);
// Runs the query document through the data macros: into the output path
// when one is given, else as a value in *out (none on failure).
int QueryDocToSS(SSContext* ctx, const char* path, const char* outPath, MoxData* out, int flag);
// The value of a macro-data file (the caller's, WqFreeData); null when the
// file cannot be read or holds none.
MoxData ssGetMoxData(SSContext* ctx, const char* path);
// Writes the value of the macro-data file as a native file at outPath: the
// writer's result, or the read's error.
int MoxDataToSS(SSContext* ctx, const char* path, const char* outPath);
// Writes the linked document of another kind into a new temporary native
// file whose path goes to tempPath (at least 1,026 bytes): 0, or an error
// (20562 for a type that has no conversion).
int ConvertToWq(SSContext* ctx, const char* sourcePath, char* tempPath, int docType,
                const char* sourceName);

}  // namespace gridwork

// Swaps "." and "," in place when the host's decimal-comma preference (5151)
// is set.
extern "C" void ConvertEuropeanStrToUSStr(void* unused, char* text);
