// Result codes of the picture readers and writers, and the size every reader holds a picture to
// before it makes an image of it. 0 is success everywhere.
#pragma once

#include <cstdint>

#include "graphics/filter_runtime.h"

namespace slideconv {

// PNG, JPEG and BMP.
inline constexpr int kPicCannotOpen = 25606;  // not opened, not written, or no byte source
inline constexpr int kPicBadData = 25608;     // not a picture of the kind, damaged, cut short
inline constexpr int kPicNoMemory = 25609;

// Metafiles.
inline constexpr int kMfFailed = 1;  // input ended early, data not expanded, no memory for a shape
inline constexpr int kMfBadRecordSize = 25666;
inline constexpr int kMfShortBitmap = 25667;
inline constexpr int kMfBadObject = 25668;  // object table full, or an index outside it
inline constexpr int kMfEmptySlot = 25669;
inline constexpr int kMfStackDepth = 25670;

// Pictures of more pixels than this (a square of 8,192) are refused as damaged: their headers
// promise more than any real picture holds, and an image of them would not fit in memory.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;

// A reader's result with the model's budget (filter_runtime.h) considered: a read that met it
// answers out of memory even where it went on without what was refused.
inline int withinModelBudget(int result) {
  return result == 0 && modelBudgetExceeded() ? kPicNoMemory : result;
}

// Whether a picture of this size can be made into an image.
inline bool pictureSizeFits(std::int64_t columns, std::int64_t rows) {
  return columns > 0 && rows > 0 && columns <= kMaxPicturePixels / rows;
}

}  // namespace slideconv
