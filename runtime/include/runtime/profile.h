// The suite's profile file read without the host (lines "key: value"), the
// 20 display languages, the language directory and the language suffix of a path.
//
// Process-wide state: the list read last (`standalone_profile`, entries and
// their strings owned by the runtime), the separator `DirSlash` and the last
// language directory `WqLangDir` (owned by the runtime, valid for the process).
#pragma once

#include "runtime/api.h"

typedef struct StandaloneProfileEntry {
  struct StandaloneProfileEntry* next;
  char* key;
  char* value;
} StandaloneProfileEntry;

extern "C" {

// Index: language number 1..20; index 0 is "" and not a language.
RT_API extern const char* const wqlangs[21];
RT_API extern StandaloneProfileEntry* standalone_profile;
RT_API extern const char* DirSlash;
RT_API extern char* WqLangDir;

// Reads the profile at `path` into standalone_profile: 0; 1 when the file does not open
// or memory ran out before any entry; 2 when memory ran out after some entries.
RT_API int standaloneReadProfile(const char* path);
// The value of the first entry whose key equals `key`, else null.
RT_API const char* standaloneUPbyName(const char* key);
// Copies text into out without leading and trailing blanks and tabs (out may be text).
RT_API char* standaloneFullTrim(char* out, const char* text);
// directory + DirSlash + language code (WQLANG, else the profile's wqDisplayLanguage,
// else 1; out of 1..20 gives 1), also kept in WqLangDir; the code goes to `code` (4 bytes)
// when not null. Null for a null directory. getlangdir asks the host's UPbyName instead
// of the standalone profile.
RT_API const char* standalonegetlangdir(const char* directory, char* code);
RT_API const char* getlangdir(const char* directory, char* code);
// Sets DirSlash ("\" when path has a backslash, else "/") and returns it; null path: null.
RT_API const char* getslashchar(const char* path);
// Writes the last component of path when it is a language code, else "eng" (out: 4 bytes).
// Returns the length written.
RT_API int getLangSuffixFromPath(const char* path, char* out);

}  // extern "C"
