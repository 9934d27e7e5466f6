// The border text of a style text: the shading and the four sides of a
// cell's borders.
//
// Grammar (groups separated by ","):
//   shading  "SH" [pattern digits] ["FG" digits | "fg"] ["BG" digits | "bg"]
//            (no foreground: 253, no background: 254)
//   side     ("T" | "B" | "L" | "R") [line-kind digit] ["FG" digits | "fg"]
//            (no kind: 1; no colour: 253)
// The text ends at ")", "|" or the end; a character that fits no group ends
// the parsing, keeping what was read before it.
#pragma once

#include "model/formats/attr_desc.h"

namespace gridwork {

struct SSContext;

inline constexpr int kBorderTextMax = 99;

// Parses a border text into the four lines (top, bottom, left, right) and
// the shading; returns the position where parsing stopped: the text itself
// when it does not start like a border text, else its ")", "|" or end.
const char* GetBorders(SSContext* ctx, const char* text, SSBorderLine borders[4], SSShade* shade);

}  // namespace gridwork
