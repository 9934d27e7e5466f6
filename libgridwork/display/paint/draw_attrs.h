// The host drawing attribute record that the sheet context keeps for the
// graphics drawing calls (fills of shading on the screen, lines and fills
// of printed pages), the translation of the sheet's shading pattern codes
// into the host's fill codes, and the 16 x 16 stipple of shading code 2.
//
// SSInitLineAttrs gives the record its starting values; each drawing
// function changes the fields it needs and puts the line defaults back.
#pragma once

#include <cstdint>

#include "state/display_context.h"
#include "state/draw_attrs_state.h"

namespace gridwork {

struct SSContext;

// The stipple of shading code 2: one dot in four on every other row, the
// dotted rows shifted by two.
extern const uint8_t scn_cellshade_bits[32];
// The same dots on printed and previewed pages.
extern const uint8_t prt_cellshade_bits[32];

// The host's fill type and fill pattern of a shading code (0 and 0 for code
// 0 and codes beyond 23; code 2 also gives 0 and 0, its stipple is set by
// the shading functions).
int ssFillTypeForTm(SSContext* ctx, int code);
int ssFillPatternForTm(SSContext* ctx, int code);

}  // namespace gridwork
