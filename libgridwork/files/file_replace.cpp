// The replacement of a document's file (file_replace.h).
#include "files/file_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "host/files.h"
#include "runtime/error_codes.h"

namespace gridwork {
namespace {

int WriteAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

// The file a save writes: the target of a symbolic link (followed to its
// end), else the path itself. A dangling link is replaced like a file.
std::string FileOf(const char* path) {
  struct stat st {};
  if (::lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

// The new file takes the old one's owner, group and mode; a new document
// the mode a file gets under the umask. The owner is set first, since a
// change of owner may clear the mode's set-id bits.
int TakeIdentity(int fd, const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    // Only a privileged process may give a file away; otherwise the group
    // alone when the writer belongs to it, else the new file stays the
    // writer's.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    return ::fchmod(fd, st.st_mode & 07777) == 0 ? 0 : errno;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
}

}  // namespace

int ssReplaceFile(const char* path, std::string_view text) {
  const std::string file = FileOf(path);
  const size_t slash = file.rfind('/');
  std::string tmpl = (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) +
                     ".ssXXXXXX";
  const int fd = ::mkstemp(tmpl.data());  // O_EXCL, mode 0600
  if (fd < 0) return ErrnoErrOf(errno);
  int err = WriteAll(fd, text);
  if (err == 0) err = TakeIdentity(fd, file);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (err == 0) AFLockReplacement(file.c_str(), fd);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmpl.c_str(), file.c_str()) != 0) err = errno;
  AFReplaceDone(file.c_str(), err == 0 ? 1 : 0);
  if (err != 0) ::unlink(tmpl.c_str());
  return err == 0 ? 0 : ErrnoErrOf(err);
}

}  // namespace gridwork
