// The replacement of a file (file_replace.h).
#include "runtime/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <random>

namespace wqrt {
namespace {

constexpr char kPrefix[] = ".new";

// The file a replacement writes: the target of a symbolic link (followed to
// its end), else the path itself. A link that leads nowhere is an error: a
// replacement does not turn it into a file of its own.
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

// The process's umask, read without setting it where the system tells it, so
// that no other thread creates a file under a cleared mask meanwhile.
mode_t Umask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A new file in the folder. Where the file system has unnamed files
// (O_TMPFILE) it has no name until it is whole, so a process killed while
// writing leaves nothing in the folder; elsewhere it is an exclusive named
// file (mode 0600). Neither can be a link that someone put in its place.
int OpenNew(const std::string& folder, int* fd, std::string* name) {
  *fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (*fd >= 0) return 0;
  if (errno != EOPNOTSUPP && errno != EISDIR) return errno;
  std::string tmpl = folder + kPrefix + "XXXXXX";
  *fd = ::mkostemp(tmpl.data(), O_CLOEXEC);  // O_EXCL, mode 0600
  if (*fd < 0) return errno;
  *name = tmpl;
  return 0;
}

// Gives the unnamed file a fresh name in the folder; a name someone took
// meanwhile is passed over for another.
int NameNew(const std::string& folder, int fd, std::string* name) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  int err = EEXIST;
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    std::string candidate = folder + kPrefix;
    for (int i = 0; i < 6; ++i) candidate.push_back(kLetters[pick(device)]);
    err = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0
              ? 0
              : errno;
    // Without /proc a privileged process can still name the descriptor.
    if (err == ENOENT)
      err = ::linkat(fd, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    if (err == 0) *name = candidate;
  }
  return err;
}

// A program given the new file's name may have put a file of its own under
// it: that one is the contents, as long as it is a plain file.
int FollowName(const std::string& name, int* fd) {
  struct stat named {
  }, held{};
  if (::lstat(name.c_str(), &named) != 0) return errno;
  if (!S_ISREG(named.st_mode)) return EINVAL;
  if (::fstat(*fd, &held) != 0) return errno;
  if (named.st_dev == held.st_dev && named.st_ino == held.st_ino) return 0;
  const int other = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (other < 0) return errno;
  ::close(*fd);
  *fd = other;
  return 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

int FileReplacement::Fail(int err) {
  if (error_ == 0) error_ = err != 0 ? err : EIO;
  return error_;
}

int FileReplacement::Begin(const char* path, const ReplaceOptions& options) {
  Abandon();
  error_ = 0;
  options_ = options;
  if (path == nullptr || *path == '\0') return Fail(ENOENT);
  if (!options.followLinks)
    file_ = path;
  else if (const int err = FileOf(path, &file_); err != 0)
    return Fail(err);
  // A device, pipe or folder is never renamed over: that would put a plain
  // file in its place (as root, even over a device).
  if (struct stat st{}; Identity(&st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  const size_t slash = file_.rfind('/');
  folder_ = slash == std::string::npos ? std::string() : file_.substr(0, slash + 1);
  if (const int err = OpenNew(folder_, &fd_, &temporary_); err != 0) return Fail(err);
  return 0;
}

int FileReplacement::Write(std::string_view bytes) {
  if (error_ != 0) return error_;
  if (fd_ < 0) return Fail(EBADF);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
  }
  return 0;
}

std::FILE* FileReplacement::Stream() {
  if (stream_ != nullptr || error_ != 0 || fd_ < 0) return stream_;
  const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) {
    Fail(errno);
    return nullptr;
  }
  stream_ = ::fdopen(copy, "w");
  if (stream_ == nullptr) {
    Fail(errno);
    ::close(copy);
  }
  return stream_;
}

int FileReplacement::Name(std::string* temporary) {
  if (error_ == 0 && fd_ < 0) Fail(EBADF);
  if (error_ == 0 && temporary_.empty()) {
    if (const int err = NameNew(folder_, fd_, &temporary_); err != 0) Fail(err);
  }
  if (error_ != 0) return error_;
  *temporary = temporary_;
  return 0;
}

// What is in the file's place now: the file, or a link that is not followed.
int FileReplacement::Identity(struct stat* st) const {
  return options_.followLinks ? ::stat(file_.c_str(), st) : ::lstat(file_.c_str(), st);
}

// The new file takes the replaced one's owner, group and mode bits exactly,
// or the mode it was asked to have. The owner is set first, since a change
// of owner may clear the mode's set-id bits.
int FileReplacement::TakeIdentity() {
  const mode_t mask = Umask();
  if (options_.mode != ReplaceOptions::kKeepMode)
    return ::fchmod(fd_, static_cast<mode_t>(options_.mode) & 07777 & ~mask) == 0 ? 0 : errno;
  struct stat st {};
  if (Identity(&st) == 0 && S_ISREG(st.st_mode)) {
    // Only a privileged process may give a file away; otherwise the group
    // alone when the writer belongs to it, else the new file stays the
    // writer's.
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0)
      (void)::fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
    return ::fchmod(fd_, st.st_mode & 07777) == 0 ? 0 : errno;
  }
  return ::fchmod(fd_, 0666 & ~mask) == 0 ? 0 : errno;
}

int FileReplacement::Commit() {
  if (error_ == 0 && fd_ < 0) Fail(EBADF);
  if (stream_ != nullptr) {
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) Fail(errno);
    if (std::fclose(stream_) != 0) Fail(errno);
    stream_ = nullptr;
  }
  if (error_ == 0 && !temporary_.empty()) {
    if (const int err = FollowName(temporary_, &fd_); err != 0) Fail(err);
  }
  if (error_ == 0) {
    if (const int err = TakeIdentity(); err != 0) Fail(err);
  }
  if (error_ == 0 && ::fsync(fd_) != 0) Fail(errno);
  if (error_ != 0) {
    Abandon();
    return error_;
  }
  if (options_.beforeRename != nullptr) options_.beforeRename(file_.c_str(), fd_);
  int err = temporary_.empty() ? NameNew(folder_, fd_, &temporary_) : 0;
  if (::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (err == 0 && ::rename(temporary_.c_str(), file_.c_str()) != 0) err = errno;
  if (options_.afterRename != nullptr) options_.afterRename(file_.c_str(), err == 0 ? 1 : 0);
  if (err != 0) {
    Fail(err);
    Abandon();
    return error_;
  }
  temporary_.clear();
  SyncFolder(folder_);
  return 0;
}

void FileReplacement::Abandon() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

int ReplaceFile(const char* path, std::string_view bytes, const ReplaceOptions& options) {
  FileReplacement r;
  if (const int err = r.Begin(path, options); err != 0) return err;
  if (const int err = r.Write(bytes); err != 0) return err;
  return r.Commit();
}

int ReplaceFileWith(const char* path, const char* made, const ReplaceOptions& options) {
  FileReplacement r;
  std::string name;
  int err = r.Begin(path, options);
  if (err == 0) err = r.Name(&name);
  if (err == 0 && ::rename(made, name.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(made);
    return err;
  }
  return r.Commit();
}

int MoveName(const char* from, const char* to) { return ::rename(from, to) == 0 ? 0 : errno; }

}  // namespace wqrt
