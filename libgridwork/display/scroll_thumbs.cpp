// Thumb arithmetic (scroll_thumbs.h). The products are taken in 64 bits:
// a sheet of 32,767 rows is millions of mils, and visible x 31967 or
// total x s would pass 32 bits.
#include "display/scroll_thumbs.h"

#include <algorithm>

namespace gridwork {

namespace {

constexpr int64_t kScale = 32767;

// One step of the thumb (128 scale units) in document units, for a thumb of
// s/256 of the bar.
int64_t ThumbUnit(int64_t total, int64_t visible, int64_t s) {
  return (total + total * s / (256 - s)) / 256 - visible / (256 - s);
}

}  // namespace

void SetThumbs(SSContext*, int32_t* position, int32_t* size, int32_t visible, int32_t offset,
               int32_t total) {
  const int64_t reach = int64_t{visible} + offset;
  const int64_t whole = std::max<int64_t>(total, reach);
  int64_t sz = whole > 0 ? int64_t{visible} * 31967 / whole + 800 : kScale;
  const int64_t s = sz >> 7;
  int64_t pos;
  if (reach == whole) {
    pos = kScale - sz;
  } else {
    const int64_t unit = ThumbUnit(whole, visible, s);
    // The thumb never passes the end of the bar, which the truncated unit
    // of a short document would otherwise let it do.
    pos = unit > 0 ? std::min((offset / unit) << 7, kScale - sz) : 1;
  }
  if (pos <= 0) pos = 1;
  if (sz == kScale) sz = kScale - 1;
  *position = static_cast<int32_t>(pos);
  *size = static_cast<int32_t>(sz);
}

void GetThumbs(SSContext*, int32_t position, int32_t size, int32_t visible, int32_t total,
               int32_t* offset) {
  const int64_t pos = static_cast<int16_t>(position);
  const int64_t sz = static_cast<int16_t>(size);
  const int64_t vis = static_cast<int16_t>(visible);
  const int64_t whole = std::max<int64_t>(total, vis);
  if (pos + sz > 32700) {
    *offset = static_cast<int32_t>(whole - vis);
    return;
  }
  const int64_t p = pos >> 7;
  const int64_t s = sz >> 7;
  *offset = s >= 256 ? 0 : static_cast<int32_t>(p * ThumbUnit(whole, vis, s));
}

}  // namespace gridwork
