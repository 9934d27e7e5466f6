// Typed values: whether a typed text is a number, a truth word, a date or a
// time, the number cell it becomes with the number style that fits it, and
// the small attribute questions of typed entry.
#pragma once

#include <cstdint>

#include "model/messages/message_numbers.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Stores the text as a number at the current window's current cell and
// gives the cell the style the text implies: the cell id, or 0 when the text
// is no value (the error code untouched; a malformed number is reported
// with 27704) or the cell could not be stored (the error code set).
uint32_t PutValue(SSContext* ctx, const char* text);
// 1 when the text may be a date or a time: not a plain number, no special
// character, digits among any letters, and a separator (any text when host
// preference 2099 is a non-zero number). value: the leading number.
int CouldBeDateOrTime(SSContext* ctx, const char* text, double* value);
// 1 with the day fraction and the time format (1-4) of a time typed with the
// locale's time separator, decimal character and morning and afternoon
// texts (the cached locale without a context); else 0 with both 0.
int GetValidTime(SSContext* ctx, const char* text, double* value, int16_t* format);
// The number of a text read with the document's locale characters, 0 when
// it is none; zatoi truncates it.
double zatof(SSContext* ctx, const char* text);
int zatoi(SSContext* ctx, const char* text);
// The cell's wrap setting; 0 for id 0.
int HasWrapText(SSContext* ctx, uint32_t cellId);
// 1 when the cell (or, empty, the attribute its formats give it) has a
// number style of its own.
int ssCellHasLocalStyle(SSContext* ctx, const SSCoord* addr);

}  // namespace gridwork
