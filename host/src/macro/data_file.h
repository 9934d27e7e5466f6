// Macro-data files inside the host: one value's buffer form in a file.
#pragma once

#include <cstddef>

#include "host/macro_values.h"

namespace host::values {

// The value of the macro-data file, the calling task's: 0, or an error code
// (ErrnoErr's numbers; EINVAL for a file that holds no value) with *value null.
int ReadDataFile(const char* path, MoxData* value);
// Writes the bytes over the existing file at path (opened as it is, never
// through a link put in its place); 0 or an error code.
int WriteFileBytes(const char* path, const void* bytes, size_t length);
// Writes the value's buffer form over the existing file at path.
int WriteDataFile(const char* path, MoxData value);

}  // namespace host::values
