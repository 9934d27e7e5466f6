// The presentation shape being converted, as far as the graphics model reads it: the pending
// rotation in its property buffer, which pptAngleToPath applies once. The presentation conversion
// owns, allocates and fills these records and hangs them from the file record.
#pragma once

#include <cstdint>

namespace slideconv {

inline constexpr std::uint32_t kShapeRotationPending = 0x1;

struct pptShapeProps {
  std::uint32_t flags;    // bit 0: a rotation is pending
  std::int32_t rotation;  // whole degrees
};

struct pptConvState {
  pptShapeProps* props;  // of the current drawing shape, or null
};

}  // namespace slideconv
