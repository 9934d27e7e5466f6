// Macro style arrays: a user format's answer or a cell formula's result may
// restyle the cell through SetCellPAttrsFromStyleFormat.
//
// Macro style array (host array; an absent element leaves its attribute):
//   0 bold, 1 italic (non-zero on), 2 underline 0-7, 3 typeface name,
//   4 colour name ("WorkArea Foreground" = 253; unknown names leave it),
//   5 point size (-1 leaves it), 6 horizontal alignment 0-7, 7-9 unused,
//   10 shading pattern (stored plus 1), 11 / 12 shading foreground /
//   background colour name (unknown: 253 / 254), 13 lifetime in seconds:
//   the attributes are timed and the old ones come back when it ends.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// Applies a macro style array to the cell; 1 when any attribute changed.
// With allowTimer 0 an array that carries a lifetime is not applied (0).
int SetCellPAttrsFromStyleFormat(SSContext* ctx, uint32_t cellIndex, MoxData styleArray,
                                 int allowTimer);
// A new array merging two style arrays element by element, the second's
// elements winning; a copy of the one given when the other is absent.
MoxData SSAddStyles(SSContext* ctx, MoxData first, MoxData second);

}  // namespace gridwork
