// Picture kinds by signature (picture_kind.h). A placeable WMF starts with
// its key; a plain one with its header's type (1 memory, 2 disk), header
// size 9 words. An EMF starts with record type 1 and carries " EMF" at 40.
#include "runtime/picture_kind.h"

#include <cstring>

namespace wqrt {

PictureKind PictureKindOf(const void* data, std::size_t n) {
  if (data == nullptr) return PictureKind::kNone;
  const auto* b = static_cast<const unsigned char*>(data);
  if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return PictureKind::kPng;
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PictureKind::kJpeg;
  if (n >= 2 && b[0] == 'B' && b[1] == 'M') return PictureKind::kBmp;
  if (n >= 44 && b[0] == 1 && b[1] == 0 && b[2] == 0 && b[3] == 0 &&
      std::memcmp(b + 40, " EMF", 4) == 0)
    return PictureKind::kEmf;
  if (n >= 4 && b[0] == 0xD7 && b[1] == 0xCD && b[2] == 0xC6 && b[3] == 0x9A)
    return PictureKind::kWmf;
  if (n >= 4 && (b[0] == 1 || b[0] == 2) && b[1] == 0 && b[2] == 9 && b[3] == 0)
    return PictureKind::kWmf;
  return PictureKind::kNone;
}

}  // namespace wqrt
