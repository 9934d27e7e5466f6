// The SE device's file, buffer and output primitives, and the page and terminate records. See
// runtime/se_device.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/error_codes.h"
#include "runtime/se_device.h"
#include "runtime/text_layout.h"

namespace wqrt::se {

namespace {

constexpr char kPrelude[] = "SE serial file V4\nstring 2\nstring 3\n";

std::string SEfname;
int SEfdes = -1;
dev_t SEdev = 0;
ino_t SEino = 0;
unsigned char* buf = nullptr;
int bufidx = 0;
int SETermStatus = 0;

// Closes the file and removes it, but only while the path still names the file this device
// created: a path replaced since then is left alone.
void SEunlink() {
  struct stat st {};
  const bool ours = !SEfname.empty() && lstat(SEfname.c_str(), &st) == 0 && st.st_dev == SEdev &&
                    st.st_ino == SEino;
  if (SEfdes >= 0) close(SEfdes);
  SEfdes = -1;
  if (ours) unlink(SEfname.c_str());
  SEfname.clear();
}

void WriteIt() {
  if (SEfdes < 0 || buf == nullptr || bufidx == 0) return;
  std::size_t done = 0;
  while (done < static_cast<std::size_t>(bufidx)) {
    const ssize_t n = write(SEfdes, buf + done, static_cast<std::size_t>(bufidx) - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (SETermStatus == 0) SETermStatus = n < 0 ? ErrnoErr() : ErrnoErrOf(ENOSPC);
      SEunlink();
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

void OutPrelude() {
  OutNString(kPrelude, static_cast<int>(sizeof kPrelude - 1));
  OutAlign();
}

}  // namespace

void OutByte(int b) {
  if (bufidx >= kSeBufferSize) {
    WriteIt();
    bufidx = 0;
  }
  if (buf != nullptr) buf[bufidx++] = static_cast<unsigned char>(b);
}

void OutAlign() {
  if (bufidx & 1) OutByte(0);
}

void OutWord(int v) {
  // Most words fit the buffer whole: aligned and stored at once.
  if (buf != nullptr && bufidx + 3 <= kSeBufferSize) {
    if (bufidx & 1) buf[bufidx++] = 0;
    buf[bufidx++] = static_cast<unsigned char>((v >> 8) & 0xFF);
    buf[bufidx++] = static_cast<unsigned char>(v & 0xFF);
    return;
  }
  OutAlign();
  OutByte((v >> 8) & 0xFF);
  OutByte(v & 0xFF);
}

void OutInt(std::int32_t v) {
  OutWord(static_cast<int>(static_cast<std::uint32_t>(v) >> 16));
  OutWord(v & 0xFFFF);
}

void OutLong(std::int32_t v) { OutInt(v); }

void OutNString(const char* s, int n) {
  for (int i = 0; s != nullptr && i < n; ++i) OutByte(static_cast<unsigned char>(s[i]));
}

void OutCString(const void* block, int n) {
  const auto* p = static_cast<const unsigned char*>(block);
  for (int i = 0; i < n; ++i) OutByte(p != nullptr ? p[i] : 0);
}

void OutCounted(const char* s) {
  const int n = s != nullptr ? static_cast<int>(std::strlen(s)) : 0;
  OutInt(n);
  OutNString(s, n);
}

int BufferedBytes() { return bufidx; }

}  // namespace wqrt::se

using namespace wqrt::se;

extern "C" {

RT_API short SEinit(const char* path) {
  if (path == nullptr || *path == '\0') return static_cast<short>(ErrnoErrOf(ENOENT));
  if (SEfdes >= 0) SEterm();  // a recording left open is ended, not lost
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  // A failed create removes nothing: whatever is at the path is not this device's.
  if (fd < 0) return static_cast<short>(ErrnoErr());
  struct stat st {};
  errno = 0;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int code = ErrnoErrOf(errno != 0 ? errno : EINVAL);
    close(fd);
    return static_cast<short>(code);
  }
  if (buf == nullptr) buf = static_cast<unsigned char*>(std::malloc(kSeBufferSize));
  if (buf == nullptr) {
    const int code = ErrnoErrOf(ENOMEM);
    close(fd);
    unlink(path);
    return static_cast<short>(code);
  }
  SEfname = path;
  SEfdes = fd;
  SEdev = st.st_dev;
  SEino = st.st_ino;
  SETermStatus = 0;
  bufidx = 0;
  OutPrelude();
  page_init();
  TmAmSE = 1;
  return 0;
}

RT_API short SEterm(void) {
  TmAmSE = 0;
  if (SEfdes >= 0) {
    OutWord(2);
    OutWord(-1);
    WriteIt();
    bufidx = 0;
    if (SEfdes >= 0 && close(SEfdes) != 0 && SETermStatus == 0) SETermStatus = ErrnoErr();
    SEfdes = -1;
    SEfname.clear();
  }
  bufidx = 0;
  return static_cast<short>(SETermStatus);
}

}  // extern "C"
