// The temporary directory and unique temporary files.
//
// A template's last run of '%' is the field. Its first places (at most 5) take
// the digits of the process number modulo 32768, zero-padded to 5; the rest
// take 'a', the last place the letter of a process-wide counter (0..25, moving
// on each use) when the field is longer than 5, and never a digit. While the
// name is taken the field counts on like an odometer of lower-case letters.
// A name is taken by creating its file exclusively, mode 0600: the file is the
// caller's from then on, and nobody can slip a file or link in between.
#include "runtime/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/testing/runtime_testing.h"

namespace wqrt {
namespace {

constexpr size_t kMaxTemplate = 1025;
constexpr size_t kPidDigits = 5;
constexpr long kPidModulus = 32768;
constexpr int kLetters = 26;
// The suite's own variable first, then the one programs of this platform
// honour, then the older names.
constexpr const char* kTempDirVars[] = {"WQ_TEMP_DIR", "TMPDIR", "tmp", "TMP", "temp", "TEMP"};

int gLetterCounter = 0;

int CreateExclusive(const char* name) {
  int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno != 0 ? errno : EIO;
  // The mode is exactly 0600 whatever the umask.
  int err = ::fchmod(fd, 0600) == 0 ? 0 : errno;
  ::close(fd);
  if (err != 0) ::unlink(name);
  return err;
}

// Moves the field on by one name; false when the carry leaves its first place.
bool Advance(char* first, char* last) {
  for (char* p = last;; --p) {
    if (*p >= 'a' && *p < 'z') {
      ++*p;
      return true;
    }
    if (*p != 'z') {  // a digit advances to 'a'
      *p = 'a';
      return true;
    }
    *p = 'a';
    if (p == first) return false;
  }
}

}  // namespace
}  // namespace wqrt

namespace wqrt {

char* MakeTempName(char* tmpl, long pid, int& counter,
                   const std::function<int(const char*)>& tryCreate) {
  errno = EBADF;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*ld", int(wqrt::kPidDigits), pid % wqrt::kPidModulus);
  if (tmpl == nullptr || std::strlen(tmpl) > wqrt::kMaxTemplate) return nullptr;
  char* last = std::strrchr(tmpl, '%');
  if (last == nullptr) return nullptr;
  char* first = last;
  while (first > tmpl && first[-1] == '%') --first;

  const size_t n = size_t(last - first) + 1;
  const size_t k = std::min(n, wqrt::kPidDigits);
  for (size_t i = 0; i < n; ++i) first[i] = i < k ? digits[i] : 'a';
  if (n > k) {
    *last = static_cast<char>('a' + counter);
    counter = (counter + 1) % wqrt::kLetters;
  }
  if (*last < 'a') *last = 'a';

  for (;;) {
    const int err = tryCreate(tmpl);
    if (err == 0) {
      errno = 0;
      return tmpl;
    }
    if (err != EEXIST) {
      errno = err;
      return nullptr;
    }
    if (!wqrt::Advance(first, last)) {
      std::fill(first, last + 1, '%');
      errno = EEXIST;
      return nullptr;
    }
  }
}

// A variable set to an empty text counts as unset: an empty folder would put
// temporary files at the root of the file system.
const char* ChooseTempDir() {
  for (const char* name : wqrt::kTempDirVars)
    if (const char* v = std::getenv(name); v && *v) return v;
  return "/tmp";
}

}  // namespace wqrt

extern "C" {

RT_API const char* AtempDir(void) {
  static const std::string dir = wqrt::ChooseTempDir();
  return dir.c_str();
}

RT_API char* Amktemp(char* tmpl) {
  return wqrt::MakeTempName(tmpl, static_cast<long>(::getpid()), wqrt::gLetterCounter,
                            wqrt::CreateExclusive);
}

}  // extern "C"
