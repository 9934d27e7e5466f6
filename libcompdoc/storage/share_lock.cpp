// Share-mode claims with open-file-description locks (see share_lock.h).
#include "storage/share_lock.h"

#include <fcntl.h>

namespace compdoc::storage {
namespace {

// Lock bytes: far beyond any compound file this layer can address.
constexpr off_t kBase = 0x7FFFFFFF00000000LL;
constexpr off_t kUsesRead = kBase + 0;
constexpr off_t kDeniesRead = kBase + 1;
constexpr off_t kDeniesWrite = kBase + 2;

// True when another open file description holds a lock on `byte`.
bool Held(int fd, off_t byte) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

bool Hold(int fd, off_t byte) {
  struct flock fl {};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

HRESULT ClaimShare(int fd, std::uint32_t mode) {
  std::uint32_t share = mode & 0x70;
  bool deny_read = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_READ;
  bool deny_write = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_WRITE;
  // Our access is read; nobody may deny it. Writers are never among the
  // holders (this layer opens read-only), so denying write conflicts only
  // with holders that deny nothing of ours.
  if (Held(fd, kDeniesRead)) return STG_E_SHAREVIOLATION;
  if (deny_read && Held(fd, kUsesRead)) return STG_E_SHAREVIOLATION;
  if (!Hold(fd, kUsesRead)) return STG_E_SHAREVIOLATION;
  if (deny_read && !Hold(fd, kDeniesRead)) return STG_E_SHAREVIOLATION;
  if (deny_write && !Hold(fd, kDeniesWrite)) return STG_E_SHAREVIOLATION;
  return S_OK;
}

}  // namespace compdoc::storage
