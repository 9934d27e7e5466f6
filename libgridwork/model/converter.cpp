// The converter runs with an argument vector, never through a shell, each
// path its own argument: -d <installation folder> -i <file> -o <same file>.
// It works on an exclusive copy (mode of the original kept) in the
// document's folder, so a failing converter cannot damage the document.
#include "model/converter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/tasks.h"
#include "model/doc_open.h"

namespace gridwork {

namespace {

bool CopyInto(int from, int to) {
  char block[4096];
  for (;;) {
    const ssize_t got = read(from, block, sizeof block);
    if (got == 0) return true;
    if (got < 0) return false;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(to, block + done, static_cast<size_t>(got - done));
      if (put <= 0) return false;
      done += put;
    }
  }
}

// A fresh copy of the file beside it; its path, "" on failure.
std::string MakeWorkCopy(const char* path) {
  const int from = open(path, O_RDONLY | O_CLOEXEC);
  if (from < 0) return "";
  struct stat st {};
  std::string copy;
  if (fstat(from, &st) == 0) {
    for (int attempt = 0; attempt < 100 && copy.empty(); ++attempt) {
      std::string candidate =
          std::string(path) + ".cv" + std::to_string(getpid()) + "_" + std::to_string(attempt);
      const int to = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (to < 0) continue;
      const bool ok = CopyInto(from, to) && fchmod(to, st.st_mode & 07777) == 0 && fsync(to) == 0;
      if (close(to) == 0 && ok)
        copy = candidate;
      else
        unlink(candidate.c_str());
      break;
    }
  }
  close(from);
  return copy;
}

}  // namespace

int ConvertToAscii(SSContext*, const char* path) {
  const std::string install = DezoMorvexDir ? DezoMorvexDir : ".";
  const std::string program = install + "/filters/legacyconv";
  const std::string work = MakeWorkCopy(path);
  if (work.empty()) return kErrConversionFailed;
  const char* argv[] = {program.c_str(), "-d", install.c_str(), "-i",
                        work.c_str(),    "-o", work.c_str(),    nullptr};
  if (THIMpexec(program.c_str(), argv) != 0 || rename(work.c_str(), path) != 0) {
    unlink(work.c_str());
    return kErrConversionFailed;
  }
  return 0;
}

}  // namespace gridwork
