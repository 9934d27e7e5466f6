// The replacement of a document's file (file_replace.h).
#include "files/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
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
// end), else the path itself. A link that leads nowhere is an error (ENOENT):
// a save does not turn it into a file of its own.
int FileOf(const char* path, std::string* file) {
  struct stat st {};
  if (::lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) {
    *file = path;
    return 0;
  }
  char resolved[PATH_MAX];
  if (::realpath(path, resolved) == nullptr) return errno != 0 ? errno : ENOENT;
  *file = resolved;
  return 0;
}

// The new file takes the old one's owner, group and mode bits exactly; a new
// document the mode a file gets under the umask. The owner is set first,
// since a change of owner may clear the mode's set-id bits.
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

// The file being written. Where the file system has unnamed files (O_TMPFILE)
// it has no name until it is whole, so a process killed while writing leaves
// nothing in the folder; elsewhere it is an exclusive named file (mode 0600).
struct NewFile {
  int fd = -1;
  std::string name;  // empty while the file has no name
};

int OpenNew(const std::string& folder, NewFile* out) {
  out->fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (out->fd >= 0) return 0;
  if (errno != EOPNOTSUPP && errno != EISDIR) return errno;
  std::string tmpl = folder + ".ssXXXXXX";
  out->fd = ::mkostemp(tmpl.data(), O_CLOEXEC);  // O_EXCL, mode 0600
  if (out->fd < 0) return errno;
  out->name = tmpl;
  return 0;
}

// Gives the unnamed file a fresh name in the folder, just before the rename.
int NameNew(const std::string& folder, NewFile* f) {
  if (!f->name.empty()) return 0;
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", f->fd);
  int err = EEXIST;
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    std::string name = folder + ".ss";
    for (int i = 0; i < 6; ++i) name.push_back(kLetters[pick(device)]);
    err = ::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    // Without /proc a privileged process can still name the descriptor.
    if (err == ENOENT)
      err = ::linkat(f->fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    if (err == 0) f->name = name;
  }
  return err;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

int ssReplaceFile(const char* path, std::string_view text) {
  std::string file;
  if (const int err = FileOf(path, &file); err != 0) return ErrnoErrOf(err);
  // A device, pipe or folder is never renamed over: that would put a plain
  // file in its place (as root, even over a device).
  if (struct stat st{}; ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return ErrnoErrOf(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  const size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  NewFile f;
  if (const int err = OpenNew(folder, &f); err != 0) return ErrnoErrOf(err);
  int err = WriteAll(f.fd, text);
  if (err == 0) err = TakeIdentity(f.fd, file);
  if (err == 0 && ::fsync(f.fd) != 0) err = errno;
  if (err == 0) AFLockReplacement(file.c_str(), f.fd);
  if (err == 0) err = NameNew(folder, &f);
  if (::close(f.fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(f.name.c_str(), file.c_str()) != 0) err = errno;
  AFReplaceDone(file.c_str(), err == 0 ? 1 : 0);
  if (err != 0 && !f.name.empty()) ::unlink(f.name.c_str());
  if (err == 0) SyncFolder(folder);
  return err == 0 ? 0 : ErrnoErrOf(err);
}

}  // namespace gridwork
