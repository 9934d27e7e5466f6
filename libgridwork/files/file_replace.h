// Replacing a document's file with new contents, so that a failure never
// loses the previous file and a success keeps the file what it was to its
// owner: a new file in the file's folder (unnamed while it is written where
// the file system allows, so that a killed process leaves nothing behind;
// else exclusive, mode 0600), every write checked, flushed to disk, given the
// file's mode bits exactly and, where the process may, its owner and group,
// then renamed over it.
//
// A path that is a symbolic link is followed: the link stays and its target
// gets the contents; a link that leads nowhere is an error. Hard links cannot
// survive the rename: the other names keep the old contents. The process's
// task locks on the file, as other processes see them, pass to the new file
// before it takes the name.
#pragma once

#include <string_view>

namespace gridwork {

// 0, or the suite's file-system code of the first failure (ErrnoErr), the
// temporary file then removed and the file untouched.
int ssReplaceFile(const char* path, std::string_view text);

}  // namespace gridwork
