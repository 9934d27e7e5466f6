// The host drawing attribute record that the sheet context keeps for the
// graphics drawing calls (fills of shading on the screen, lines and fills
// of printed pages), the translation of the sheet's shading pattern codes
// into the host's fill codes, and the 16 x 16 stipple of shading code 2.
//
// SSInitLineAttrs gives the record its starting values; each drawing
// function changes the fields it needs and puts the line defaults back.
#pragma once

#include <cstdint>

#include "display/display_context.h"

namespace gridwork {

struct SSContext;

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
  int32_t drawMode;      // 4 normal, 0 while a double line's centre is erased
  int32_t fillWords[3];
  int32_t dashStyle;     // 0 solid, 2 and 4 the host's broken lines
  int32_t lineWidth;     // device units
  int32_t lineKind;
  int32_t styleWord;
  uint32_t flags;        // drawflag bits
};

// The stipple of shading code 2: one dot in four on every other row, the
// dotted rows shifted by two.
extern const uint8_t scn_cellshade_bits[32];

// The host's fill type and fill pattern of a shading code (0 and 0 for code
// 0 and codes beyond 23; code 2 also gives 0 and 0, its stipple is set by
// the shading functions).
int ssFillTypeForTm(SSContext* ctx, int code);
int ssFillPatternForTm(SSContext* ctx, int code);

}  // namespace gridwork
