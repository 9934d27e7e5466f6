// The kind of a picture file by its leading bytes: the one recogniser that
// both the host's file kinds and the graphics inset's reader use, so that a
// file the host calls a bitmap is one the inset can read.
#pragma once

#include <cstddef>

#include "runtime/api.h"

namespace wqrt {

enum class PictureKind : int { kNone = 0, kPng = 1, kJpeg = 2, kBmp = 3, kWmf = 4, kEmf = 5 };

// Bytes enough to tell every kind apart (an EMF's signature sits at 40).
inline constexpr std::size_t kPictureProbeBytes = 44;

// The kind of the picture whose first `length` bytes are `data` (fewer than
// kPictureProbeBytes are fine; they only rule out what needs more).
RT_API PictureKind PictureKindOf(const void* data, std::size_t length);

}  // namespace wqrt
