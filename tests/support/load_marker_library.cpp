// A library that tells it was loaded: its constructor creates the file the
// environment variable GW_LOAD_MARKER names. The tests that check that a
// document loads no library name it in their formulas.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((constructor)) void MarkLoaded() {
  const char* path = std::getenv("GW_LOAD_MARKER");
  if (path == nullptr || *path == '\0') return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

}  // namespace
