// Replacing a document's file with new contents through the runtime's one
// safe replacement (runtime/file_replace.h: a new file beside it, every write
// checked, flushed, the old file's mode and owner kept, links followed and
// kept, nothing left on failure). The process's task locks on the file, as
// other processes see them, pass to the new file before it takes the name.
#pragma once

#include <string_view>

namespace gridwork {

// 0, or the suite's file-system code of the first failure (ErrnoErr), the
// temporary file then removed and the file untouched.
int ssReplaceFile(const char* path, std::string_view text);

}  // namespace gridwork
