// The session's switches as the document keeps them: the view flag bits and the two image
// format bits of the output flags.
#pragma once

#include <cstdint>

namespace slideconv {

inline constexpr std::uint32_t kViewAutoGrid = 0x4000;
inline constexpr std::uint32_t kViewSticky = 0x8000;
inline constexpr std::uint32_t kViewRuler = 0x10000;
inline constexpr std::uint32_t kViewGrid = 0x20000;
inline constexpr std::uint32_t kViewReadout = 0x40000;
inline constexpr std::uint32_t kViewPage = 0x80000;
inline constexpr std::uint32_t kViewFifth = 0x400000;
inline constexpr std::uint32_t kViewSixth = 0x2000000;

inline constexpr std::uint32_t kImageFormat2 = 0x80000;
inline constexpr std::uint32_t kImageFormat1 = 0x100000;

}  // namespace slideconv
