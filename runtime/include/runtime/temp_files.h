// The temporary directory and unique temporary files.
//
// AtempDir is fixed at its first call for the life of the process. Amktemp
// fills the last run of '%' in a template and reserves the name by creating the
// file exclusively (O_EXCL, mode 0600), so no other process can take or
// redirect it; the caller owns the empty file and removes it when done.
#pragma once

#include "runtime/api.h"

extern "C" {

// The first set of WQ_TEMP_DIR, TMPDIR, tmp, TMP, temp, TEMP, else "/tmp"; never freed or changed.
RT_API const char* AtempDir(void);
// Turns the template (changed in place) into the name of a new file of its own and
// returns it; null when the template is over 1025 characters or has no '%' (errno 9),
// when every name of the field is taken (the field is set back to '%'), or when the
// file cannot be created for another reason (errno tells why).
RT_API char* Amktemp(char* tmpl);

}  // extern "C"
