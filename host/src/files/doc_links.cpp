// The host's side of the link lists a document exchanges: handles for the
// entries, and the documents handed back for their links.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/files.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "runtime/error_codes.h"
#include "sheet_module.h"

namespace {

std::mutex g_mu;
std::set<int32_t> g_handles;
std::atomic<int32_t> g_next{1};

// RecognizeFile's type of a spreadsheet document.
constexpr int kSheetDocument = 203;

bool Readable(const char* path) { return path != nullptr && ::access(path, R_OK) == 0; }

bool SameFile(const char* a, const char* b) {
  struct stat x {
  }, y{};
  return ::stat(a, &x) == 0 && ::stat(b, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Another kind of document keeps no links the host could make local: the
// copy is the document as it is.
int CopyDocument(const char* path, const char* out) {
  const int in = ::open(path, O_RDONLY | O_CLOEXEC);
  if (in < 0) return ErrnoErr();
  // The output is a temporary file the caller made: written in place, never
  // through a link put there.
  const int fd = ::open(out, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int e = ErrnoErr();
    ::close(in);
    return e;
  }
  char buf[65536];
  int rc = 0;
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      rc = ErrnoErr();
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(fd, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        rc = ErrnoErr();
        break;
      }
      done += w;
    }
    if (rc != 0) break;
  }
  ::close(in);
  if (::close(fd) != 0 && rc == 0) rc = ErrnoErr();
  return rc;
}

// The sheets being localized on this task's thread, by file: a linked sheet
// that links back to one of them would otherwise open it again without end.
thread_local std::vector<std::pair<dev_t, ino_t>> t_open_sheets;

struct OpenSheet {
  bool cycle = false;
  explicit OpenSheet(const struct stat& st) : key(st.st_dev, st.st_ino) {
    cycle = std::find(t_open_sheets.begin(), t_open_sheets.end(), key) != t_open_sheets.end();
    if (!cycle) t_open_sheets.push_back(key);
  }
  ~OpenSheet() {
    if (!cycle) t_open_sheets.pop_back();
  }
  std::pair<dev_t, ino_t> key;
};

// Folder of a path ("." for a bare name).
std::string FolderOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return ".";
  return slash == path ? std::string("/") : std::string(path, slash);
}

// A spreadsheet: read into a windowless instance of the calling task, its
// links made local by the sheet's own code, written to out, the instance
// freed on every path. A linked sheet's links are relative to its own
// folder; one localized in place (an embedded sheet the caller wrote to a
// temporary file) keeps the base the caller gave.
int LocalizeSheet(const char* path, const char* out, const char* base) {
  host::files::SheetModule m;
  if (!m.Found()) return ErrnoErrOf(ENOSYS);
  struct stat st {};
  if (::stat(path, &st) != 0) return ErrnoErr();
  const OpenSheet open(st);
  if (open.cycle) return ErrnoErrOf(ELOOP);
  const int32_t uid = m.create(DezoMyPid(), 0);
  if (uid == 0) return ErrnoErrOf(ENOMEM);
  int rc = 0;
  try {
    rc = m.read(uid, path, path);
    gridwork::SSContext* ctx = nullptr;
    if (rc == 0 && m.get(uid, &ctx) != 0) rc = ErrnoErrOf(EINVAL);
    if (rc == 0) {
      const std::string folder =
          SameFile(path, out) ? std::string(base != nullptr ? base : "") : FolderOf(path);
      m.localize(ctx, folder.c_str());
      rc = m.write(uid, out);
    }
  } catch (const host::MoxAbortError& e) {
    rc = e.number() != 0 ? e.number() : -1;  // the sheet's file code raises its failures
  }
  m.release(uid);
  return rc;
}

}  // namespace

extern "C" {

HOST_API int32_t WqGetDocLinksInfo(const void*) {
  const int32_t handle = g_next++;
  std::lock_guard<std::mutex> guard(g_mu);
  g_handles.insert(handle);
  return handle;
}

HOST_API int WqChangeDocLinksInfo(const char* path, int32_t handle) {
  {
    std::lock_guard<std::mutex> guard(g_mu);
    if (g_handles.count(handle) == 0) return ErrnoErrOf(EINVAL);
  }
  return Readable(path) ? 0 : ErrnoErrOf(errno != 0 ? errno : ENOENT);
}

HOST_API int WqLocalizeDocLinks(const char* path, int, const char* out, const char* base) {
  if (!Readable(path) || out == nullptr || out[0] == '\0') return ErrnoErrOf(ENOENT);
  if (RecognizeFile(path) == kSheetDocument) return LocalizeSheet(path, out, base);
  if (SameFile(path, out)) return 0;  // localized in place: the document stays as it is
  return CopyDocument(path, out);
}

}  // extern "C"
