// Sharing modes of open compound files, kept as open-file-description locks
// on bytes far past any real data, so they hold between openings in this
// process and in others alike. An opening holds a shared lock on the byte of
// each access it uses (read) and of each access it denies; a new opening
// fails with a share violation when it would use an access that a holder
// denies, or deny an access that a holder uses. The locks go with the file
// descriptor: closing it ends them.
#pragma once

#include <cstdint>

#include "compdoc/storage.h"

namespace compdoc::storage {

// Claims the sharing of `mode` (STGM_SHARE_*) for a read opening on `fd`.
[[nodiscard]] HRESULT ClaimShare(int fd, std::uint32_t mode);

}  // namespace compdoc::storage
