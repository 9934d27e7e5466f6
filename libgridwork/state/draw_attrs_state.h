// The host drawing attribute record that the sheet context keeps for the
// graphics drawing calls (printing/draw_attrs.h): fills of shading on the
// screen, lines and fills of printed pages.
#pragma once

#include <cstdint>

#include "state/display_context.h"

namespace gridwork {

// Bits of SSDrawAttrs::flags.
namespace drawflag {
inline constexpr uint32_t kFill = 1u << 1;            // fill the polygon
inline constexpr uint32_t kOutline = 1u << 2;         // stroke the outline
inline constexpr uint32_t kAbsoluteOrigin = 1u << 3;  // the pattern offsets are the origin
inline constexpr uint32_t kDefaultFg = 1u << 5;       // the default foreground, not fillFg
inline constexpr uint32_t kDefaultBg = 1u << 6;       // the default background, not fillBg
inline constexpr uint32_t kDefaultLine = 1u << 7;     // the default line colour
inline constexpr uint32_t kHost = 1u << 8;
}  // namespace drawflag

struct SSDrawAttrs {
  SSColorEntry fillFg;
  SSColorEntry fillBg;
  int32_t fillType;
  int32_t fillPattern;
  int32_t stippleWidth;
  int32_t stippleHeight;
  int32_t fillKind;
  int32_t patOffsetX;
  int32_t patOffsetY;
  const uint8_t* stipple;  // 16 x 16 bits, two bytes a row (shading code 2 only)
  SSColorEntry lineColour;
  int32_t drawMode;  // 4 normal, 0 while a double line's centre is erased
  int32_t fillWords[3];
  int32_t dashStyle;  // 0 solid, 2 and 4 the host's broken lines
  int32_t lineWidth;  // device units
  int32_t lineKind;
  int32_t styleWord;
  uint32_t flags;  // drawflag bits
};

}  // namespace gridwork
