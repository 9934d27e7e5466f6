// Headers and footers: the groups of a header/footer block, its flag bits, the style bits of a
// part, and the part state that writer and reader keep in the file record while one section is
// written or read (the last part's face, size, colour and style).
#pragma once

#include <cstdint>

#include "graphics/cvt_file_rec.h"

namespace slideconv {

struct GEstate;

// Page groups of a block (the third is not carried by the format).
inline constexpr int kHfBase = 0;
inline constexpr int kHfEven = 1;
inline constexpr int kHfFirst = 3;
inline constexpr int kHfFinal = 4;

// Flag bits of a block.
inline constexpr std::uint32_t kHfUseEvenOdd = 0x1;
inline constexpr std::uint32_t kHfUseFirst = 0x2;
inline constexpr std::uint32_t kHfUseFinal = 0x4;

// Style bits of a part.
inline constexpr std::int32_t kHfBold = 0x1;
inline constexpr std::int32_t kHfItalics = 0x2;
inline constexpr std::int32_t kHfThru = 0x4;
inline constexpr std::int32_t kHfUnderline = 0x18;
inline constexpr std::int32_t kHfWordsOnly = 0x20;
inline std::int32_t hfUnderline(std::int32_t style) { return (style >> 3) & 3; }

namespace grtext {

// The part state, in the record's header/footer words.
struct HfPartState {
  std::int32_t& face;
  std::int32_t& size;
  std::int32_t& color;
  std::int32_t& style;
};
inline HfPartState hfState(CvtFileRec* rec) {
  return HfPartState{rec->hdr_ftr[1], rec->hdr_ftr[2], rec->hdr_ftr[3], rec->hdr_ftr[4]};
}

// The state every section starts from: face 0, size 120000, colour 1, no style.
inline void resetHfPartState(CvtFileRec* rec) {
  for (int i = 0; i < 5; ++i) rec->hdr_ftr[i] = 0;
  rec->hdr_ftr[2] = 120000;
  rec->hdr_ftr[3] = 1;
}

}  // namespace grtext

}  // namespace slideconv
