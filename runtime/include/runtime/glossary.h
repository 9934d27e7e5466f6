// The message glossary and its translators. A glossary file ("%s/trLocal.%s")
// holds one translation a line: source, TAB, translation[, TAB, remark]. Its
// entries go into a hash table of 1,009 chained buckets keyed by the text, or
// by "context|||text" for a text in a context. Until an owner creates the table
// (XLTInit, LoadGlossary, AppendGlossary or LoadStringIntoGlossary) every
// translator returns its text unchanged.
//
// Texts returned are owned by the glossary (or are the caller's own text) and
// stay valid for the process; callers neither free nor change them. Entries of
// a later file or call win over earlier ones with the same key. Texts without
// a translation go to the log of untranslated texts while logging is on and a
// log file is open. Process-wide and unlocked: one caller at a time.
#pragma once

#include <cstddef>

#include "runtime/api.h"

extern "C" {

RT_API extern int TrEnglishTrLocal_Enabled;  // 1 once the table exists
RT_API extern int ConvertEscapeSequences;    // 1: \n \r \t \\ \" in files are converted
RT_API extern int Log_Exceptions;            // 1: untranslated texts are logged
RT_API extern int TransType;                 // 2: untranslated texts come back reversed
RT_API extern int XltVerbose;                // 0: context misses of TransComplexThenSimple unlogged

// A new, empty table filled from "<directory>/trLocal.<language>": 1 when the file was read.
RT_API int XLTInit(const char* directory, const char* language);
// Clears the table and marks it created.
RT_API void CreateBasicGlossaryStructs(void);
// With reload set and an empty path: 0, nothing loaded; otherwise AppendGlossary.
RT_API int LoadGlossary(const char* path, int reload);
// Adds the file's lines to the table (created first when needed): 1 when it was read.
RT_API int AppendGlossary(const char* path);
// One translation, keyed "context|||source" when the context is not empty.
RT_API void LoadStringIntoGlossary(const char* context, const char* source,
                                   const char* translation);

RT_API const char* XLT(const char* text);
RT_API const char* XLT2(const char* context, const char* text);
RT_API const char* XLT_SEQ(const char* text);
RT_API const char* XLT_SEQ2(const char* context, const char* text);
// "context|||text" in one: its translation, else the part after the first "|||".
RT_API const char* XLT_Complex(const char* text);
RT_API const char* XLT_Complex_Strip(const char* text);
RT_API const char* TransComplexThenSimple(const char* context, const char* text);

// The list or statement with its items or quoted literals translated, written into
// `output` (room for `outputSize` bytes, the ending zero included). 0; -1 when the
// result did not fit (it is then cut and ended) or `output` is null.
RT_API int DoTranslateList(const char* context, const char* list, char* output, size_t outputSize,
                           int delimiter);
RT_API int DoTranslateSQLStatement(const char* context, const char* statement, char* output,
                                   size_t outputSize, int allowOpen);

// Opens (or, with `on` 0, just closes) the log of untranslated texts.
RT_API void XltExceptionsLog(int on, const char* path, int append);
RT_API void XltExceptionsLogOnly(int on);
RT_API void PushLogOff(void);
RT_API void PushLogOn(void);
RT_API void PopLog(void);

// The text reversed in a buffer of the translator's (reused by every call), or
// the text itself when its first 49 characters are digits, blanks or '-'.
RT_API const char* ReverseString(const char* text);
RT_API int string_is_all_digits(const char* text);
// The bucket of a text: h = 2h + byte, kept below 1,009.
RT_API int xlHash(const char* text);

}  // extern "C"
