// User formats: the number styles X and Y hand the value to the user's macro
// functions "ss_user_format_x" and "ss_user_format_y", whose answer may
// restyle the cell (a macro style array, formula/style_arrays.h). Values passed to and returned
// from macros are the calling task's and are freed here.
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

}  // namespace gridwork
