// StgOpenStorage: the opening of a compound file by 16-bit path. The order of
// the checks decides the status a caller sees: a missing file, then the share
// modes (so a locked file is refused before it is read), then the layout
// check (not a compound file, damaged), then libgsf, which the layout stands
// in for where it gives up on what the layout found sound.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "storage/compound_file.h"
#include "storage/share_lock.h"
#include "storage/wide_path.h"

namespace compdoc::storage {
namespace {

// libgsf describes the damage it tolerates on its log domain; this layer has
// already refused that damage with a status, so the messages are dropped
// instead of reaching the standard error of the process that loaded us.
void DropGsfMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    for (const char* domain : {"libgsf:msole", "libgsf"})
      g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), DropGsfMessage,
                        nullptr);
  });
}

HRESULT OpenStatus(int err) {
  switch (err) {
    case ENOENT:
      return STG_E_FILENOTFOUND;
    case ENOTDIR:
      return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
      return STG_E_ACCESSDENIED;
    case EMFILE:
    case ENFILE:
      return static_cast<HRESULT>(0x80030004u);
    case ENAMETOOLONG:
      return STG_E_INVALIDNAME;
    default:
      return STG_E_UNKNOWN;
  }
}

}  // namespace

HRESULT OpenCompoundFile(const WCHAR16* path, std::uint32_t mode, IStorage** out) {
  if (out == nullptr) return STG_E_INVALIDPOINTER;
  *out = nullptr;
  if (path == nullptr) return STG_E_INVALIDNAME;
  if ((mode & ~(0x70u | STGM_TRANSACTED)) != 0) return STG_E_INVALIDFLAG;
  std::u16string wide = FromWide(path);
  std::optional<std::string> name = Utf16ToUtf8(wide);
  if (!name || name->empty()) return STG_E_INVALIDNAME;
  InitGsf();

  auto file = std::make_shared<CompoundFile>();
  file->path = wide;
  // Non-blocking, so that a FIFO given as the path cannot stall the opening;
  // it is refused below as not a regular file.
  file->fd = open(name->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file->fd < 0) return OpenStatus(errno);
  struct stat st {};
  if (fstat(file->fd, &st) != 0) return STG_E_READFAULT;
  if (!S_ISREG(st.st_mode)) return STG_E_INVALIDHEADER;
  if (HRESULT hr = ClaimShare(file->fd, mode); hr != S_OK) return hr;
  if (HRESULT hr = file->layout.Read(file->fd); hr != S_OK) return hr;

  // libgsf reads through its own descriptor of the same open file.
  int dup_fd = fcntl(file->fd, F_DUPFD_CLOEXEC, 0);
  FILE* stdio = dup_fd < 0 ? nullptr : fdopen(dup_fd, "rb");
  if (stdio == nullptr) {
    if (dup_fd >= 0) close(dup_fd);
    return STG_E_UNKNOWN;
  }
  GsfInput* input = gsf_input_stdio_new_FILE(name->c_str(), stdio, FALSE);
  if (input == nullptr) {
    fclose(stdio);
    return STG_E_UNKNOWN;
  }
  GError* err = nullptr;
  file->root = gsf_infile_msole_new(input, &err);
  g_object_unref(input);
  if (err != nullptr) g_error_free(err);
  // A file libgsf refuses after the layout found it sound is read through
  // the layout alone.
  if (file->root != nullptr)
    g_object_ref(file->root);  // one for the file state, one for the root storage
  *out = NewStorage(file, 0, file->root, mode);
  return S_OK;
}

}  // namespace compdoc::storage

extern "C" compdoc::HRESULT StgOpenStorage(const compdoc::WCHAR16* path, compdoc::IStorage*,
                                           std::uint32_t mode, compdoc::WCHAR16**, std::uint32_t,
                                           compdoc::IStorage** out) {
  return compdoc::storage::Guarded(
      [&] { return compdoc::storage::OpenCompoundFile(path, mode, out); });
}
