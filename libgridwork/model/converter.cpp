// The converter runs with an argument vector, never through a shell, each
// path its own argument: -d <installation folder> -i <file> -o <same file>.
// It works on an exclusive copy in the document's folder, which replaces the
// document (its mode and owner kept) only when the converter succeeds, so a
// failing converter cannot damage the document.
#include "model/converter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "host/tasks.h"
#include "model/doc_open.h"
#include "runtime/file_replace.h"

namespace gridwork {

namespace {

// The file's bytes into the replacement's new file: 0 or the errno.
int CopyInto(const char* path, wqrt::FileReplacement* copy) {
  const int from = open(path, O_RDONLY | O_CLOEXEC);
  if (from < 0) return errno;
  char block[4096];
  int err = 0;
  for (;;) {
    const ssize_t got = read(from, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      err = got < 0 ? errno : 0;
      break;
    }
    if ((err = copy->Write(std::string_view(block, static_cast<size_t>(got)))) != 0) break;
  }
  close(from);
  return err;
}

}  // namespace

int ConvertToAscii(SSContext*, const char* path) {
  const std::string install = DezoMorvexDir ? DezoMorvexDir : ".";
  const std::string program = install + "/filters/legacyconv";
  wqrt::FileReplacement copy;
  std::string work;
  if (copy.Begin(path) != 0 || CopyInto(path, &copy) != 0 || copy.Name(&work) != 0)
    return kErrConversionFailed;
  const char* argv[] = {program.c_str(), "-d", install.c_str(), "-i",
                        work.c_str(),    "-o", work.c_str(),    nullptr};
  if (THIMpexec(program.c_str(), argv) != 0 || copy.Commit() != 0) return kErrConversionFailed;
  return 0;
}

}  // namespace gridwork
