// Copying, creating and testing files for the save and export commands.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "commands/support_services.h"
#include "host/files.h"
#include "model/doc_open.h"
#include "model/ss_context.h"
#include "runtime/error_codes.h"

namespace gridwork {

// Copies a file through memory, creates an empty one and tests whether a path exists, each
// answering with an int. A copy reads the whole source before it locks or opens the target, so a
// source that cannot be read leaves the target as it was.
int ssCopyFile(SSContext* ctx, const char* source, const char* target) {
  int openError = 0;
  std::FILE* in = SSReadOnlyfopen(ctx, source, &openError);
  if (in == nullptr) return openError != 0 ? openError : ErrnoErr();
  std::vector<char> bytes;
  char block[8192];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, in)) > 0)
    bytes.insert(bytes.end(), block, block + got);
  const bool readFailed = std::ferror(in) != 0;
  // Kept because closing the source may change errno before ErrnoErr reads it.
  const int readErrno = errno;
  SSReadOnlyfclose(ctx, source, in);
  if (readFailed) {
    errno = readErrno;
    return ErrnoErr();
  }
  const TaskId task = OwnerTask(ctx);
  int readOnly = 0;
  // Locked before the open, since opening with "w" empties the target.
  if (const int error = AFTaskLockFile(target, task, &readOnly, 0); error != 0) return error;
  int result = 0;
  std::FILE* out = AFTaskfopen(task, target, "w");
  if (out == nullptr) {
    result = ErrnoErr();
  } else {
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const bool flushed = std::fflush(out) == 0;
    // Taken before AFfclose, so that closing cannot replace the errno of a failed write or flush.
    const int writeErrno = errno;
    const bool closed = AFfclose(out, 1, target) == 0;
    if (!written || !flushed) {
      errno = writeErrno;
      result = ErrnoErr();
    } else if (!closed) {
      result = ErrnoErr();
    }
  }
  AFTaskUnlockFile(target, task, readOnly);
  return result;
}

int ssCreateZeroLengthFile(SSContext* /*ctx*/, const char* path) {
  // O_EXCL makes test and creation one step: an existing file fails, even an empty one.
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return 1;
  ::close(fd);
  return 0;
}

int ssFileExists(const char* path) {
  if (::access(path, F_OK) == 0) return 1;
  return errno == ENOENT ? 0 : 1;
}

}  // namespace gridwork
