// Texts of ranges and addresses for the cell store's users: the one-range
// display text and the two quick writers of the structure checker.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// The range's text (full: with the sheet) when it is shorter than size
// characters: 1 and the text, else 0 with text untouched.
int xDspOneRange(SSContext* ctx, const SSRange* range, char* text, int size, int full);
int DspOneRange(SSContext* ctx, const SSRange* range, char* text, int size);
// The text of a range or an address in a static buffer of each function;
// "(null)" for a null address.
const char* qrngstr(SSContext* ctx, const SSRange* range);
const char* qcoordstr(SSContext* ctx, const SSCoord* addr);

}  // namespace gridwork
