// The replacement of a document's file (file_replace.h).
#include "files/file_replace.h"

#include "host/files.h"
#include "runtime/error_codes.h"
#include "runtime/file_replace.h"

namespace gridwork {

int ssReplaceFile(const char* path, std::string_view text) {
  wqrt::ReplaceOptions options;
  options.beforeRename = AFLockReplacement;
  options.afterRename = AFReplaceDone;
  const int err = wqrt::ReplaceFile(path, text, options);
  return err == 0 ? 0 : ErrnoErrOf(err);
}

}  // namespace gridwork
