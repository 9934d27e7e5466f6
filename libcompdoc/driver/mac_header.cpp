// Apple file headers. Layout as read (the published AppleSingle/AppleDouble
// format, big-endian):
//
//   0   magic (4)      0x00051600 AppleSingle, 0x00051607 AppleDouble
//   4   version (4)    ignored
//   8   filler (16)
//   24  entry count (2, signed)
//   26  entries of 12 bytes: id (4), offset from the file's start (4), length (4)
//
// Entry 1 is the data fork. The copy runs from its offset to the end of the
// file, whatever its length says, into the temporary file that Amktemp made
// for it (created exclusively, mode 0600): it is opened without following a
// link, so nothing put in its place can redirect the copy.
#include "driver/mac_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "driver/ole_services.h"
#include "runtime/glossary.h"

namespace compdoc::driver {
namespace {

constexpr std::uint32_t kAppleSingle = 0x00051600;
constexpr std::uint32_t kAppleDouble = 0x00051607;
constexpr std::uint32_t kDataFork = 1;
constexpr std::size_t kCopyChunk = 64 * 1024;

std::FILE* skip_fp = nullptr;

unsigned GetC() {
  int c = std::fgetc(skip_fp);
  return c == EOF ? 0u : static_cast<unsigned>(c);
}

unsigned read_1_byte() { return GetC(); }

unsigned read_2_uword() {
  unsigned high = read_1_byte();
  return (high << 8) | read_1_byte();
}

unsigned read_2_word() { return read_2_uword(); }

std::uint32_t read_4_long() {
  std::uint32_t high = read_2_uword();
  return (high << 16) | read_2_uword();
}

void LogTranslated(const char* text) { OleLogString(XLT(text)); }

bool WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Copies the rest of `in` into the reserved temporary file.
bool CopyRest(std::FILE* in, const char* tempPath) {
  int fd = ::open(tempPath, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
  static thread_local char buffer[kCopyChunk];
  while (ok) {
    std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    if (n > 0) ok = WriteAll(fd, buffer, n);
    if (n < sizeof buffer) {
      ok = ok && !std::ferror(in);
      break;
    }
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

int SkipMacHeader(std::FILE* file) {
  skip_fp = file;
  const std::uint32_t magic = read_4_long();
  if (magic == kAppleSingle || magic == kAppleDouble) {
    (void)read_4_long();  // version
    for (int i = 0; i < 16; ++i) (void)read_1_byte();
    const auto entries = static_cast<std::int16_t>(read_2_word());
    for (int i = 0; i < entries; ++i) {
      const std::uint32_t id = read_4_long();
      const std::uint32_t offset = read_4_long();
      (void)read_4_long();  // length
      if (id != kDataFork) continue;
      if (std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0) return 1;
      break;
    }
  }
  std::fseek(file, 0, SEEK_SET);
  return 0;
}

int strip_mac_header(const char* path, const char* tempPath, long size) {
  std::FILE* in = path != nullptr ? std::fopen(path, "rbe") : nullptr;
  if (in == nullptr) return 0;
  int result = 0;
  if (SkipMacHeader(in) == 1) {
    LogTranslated("Found Macintosh file. Stripping header...");
    if (tempPath == nullptr) {
      LogTranslated(
          "Failed to strip header. See Release Notes for info on how to deal with Macintosh "
          "headers.");
    } else if (CopyRest(in, tempPath)) {
      LogTranslated("Header stripped.");
      result = 1;
    }
  }
  std::fclose(in);
  return result;
}

}  // namespace compdoc::driver
