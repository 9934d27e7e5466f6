// The open text files of tasks (text_file_handles.cpp): READ_ASCII_FILE@
// and WRITE_ASCII_FILE@ given a handle in place of a path come here.
#pragma once

#include <cstdint>
#include "host/macro_values.h"

namespace host::files {

// The next line of a file open for reading (without its line end), null at
// its end; raises for a handle that is not the calling task's.
MoxData ReadAsciiLine(int32_t handle);
// The lines of argument 1 (or one text) with a line end each: 1 when
// written.
MoxData WriteAsciiLines(int32_t handle, int32_t n, const MoxData* a);

}  // namespace host::files
