// Path services: DOS separators to Unix ones, joining and splitting paths,
// replacing an extension, and the user's home and per-user directories.
//
// Paths are 0-terminated byte strings with "/" as separator; the functions that
// say so turn backslashes into slashes in place. Output buffers are the
// caller's and must hold the result (at most the input's length plus the added
// parts). The per-user directory is formed once and kept for the process.
#pragma once

#include "runtime/api.h"

extern "C" {

// Every backslash in `path` becomes "/". Returns 0.
RT_API int WqSysDosUnixPath(char* path);
// out = directory + "/" + name ("." for a null directory), backslashes made slashes.
// `out` needs strlen(directory) + strlen(name) + 2 bytes. Returns out.
RT_API char* WqMakePath(char* out, const char* directory, const char* name);
// Turns backslashes into slashes in place and splits at the last "/": the directory
// before it, the name after it; without a slash the directory is "." and the name the
// whole path. `directory` may be `path` itself; either output may be null. Returns 0.
RT_API int WqParsePath(char* path, char* directory, char* name);
// Replaces what follows the last "." of the path (directories included) by `extension`,
// or appends "." and `extension`. `path` needs room for it. Returns path.
RT_API char* WqReplaceFileExtension(char* path, const char* extension);
// HOME, else home, else null.
RT_API const char* AGetHomeDir(void);
// WQHOME, else wqhome, else home directory + "/" + DezoUserDirEntName (formed once);
// null when none of these is known.
RT_API const char* AGetWqHomeDir(void);

// Name of the per-user directory under the home directory; initially "wqhome".
RT_API extern const char* DezoUserDirEntName;

}  // extern "C"
