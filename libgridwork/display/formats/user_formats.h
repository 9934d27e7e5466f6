// User formats and macro style arrays: the number styles X and Y hand the
// value to the user's macro functions "ss_user_format_x" and
// "ss_user_format_y", whose answer may restyle the cell; cell formulas may
// return attribute arrays too. Both go through SetCellPAttrsFromStyleFormat.
//
// Macro style array (host array; an absent element leaves its attribute):
//   0 bold, 1 italic (non-zero on), 2 underline 0-7, 3 typeface name,
//   4 colour name ("WorkArea Foreground" = 253; unknown names leave it),
//   5 point size (-1 leaves it), 6 horizontal alignment 0-7, 7-9 unused,
//   10 shading pattern (stored plus 1), 11 / 12 shading foreground /
//   background colour name (unknown: 253 / 254), 13 lifetime in seconds:
//   the attributes are timed and the old ones come back when it ends.
// Values passed to and returned from macros are the calling task's and are
// freed here.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSCell;

// The user's text for the value into out (at most 1096 characters): 1, or 0
// when the caller must fall back to general. which is 12 (X) or 13 (Y).
// REQUIRES: out holds 1097 bytes.
int getXYStr(SSContext* ctx, double value, int precision, char* out, uint32_t cellIndex, int which);
// getXYStr for a cell record that may have no object id (cellIndex 0).
int ssUserFormatText(SSContext* ctx, const SSCell* cell, uint32_t cellIndex, double value,
                     int precision, char* out, int which);

// Applies a macro style array to the cell; 1 when any attribute changed.
// With allowTimer 0 an array that carries a lifetime is not applied (0).
int SetCellPAttrsFromStyleFormat(SSContext* ctx, uint32_t cellIndex, MoxData styleArray,
                                 int allowTimer);
// A new array merging two style arrays element by element, the second's
// elements winning; a copy of the one given when the other is absent.
MoxData SSAddStyles(SSContext* ctx, MoxData first, MoxData second);

}  // namespace gridwork
