// The native reader's entries into the format store: column and row format
// lines, and the one- and two-letter names of columns and sheets.
#pragma once

#include <cstdint>

#include "state/display_context.h"

namespace gridwork {

struct SSContext;

// The reader's current row or column format; later "Row List" lines fill
// the slots of its entry.
struct CurRowColFormatInfo {
  int32_t row;
  int32_t column;
  int32_t sheet;
  SSRowColFormat* entry;
};

// A..Z give 0..25; a second letter (upper-cased) gives (first - 'A' + 1)
// x 26 + (second - 'A'), so AA is 26 and ZZ 701. -1 when the first
// character is not A..Z or a third letter follows (beyond ZZ).
int StrToColNum(const char* letters);
int StrToPlateNum(const char* letters);

// A column format line: the column gets the attribute index unless it has a
// format already; either way its entry becomes the reader's current one.
// Null (the line ignored) for a column or sheet outside the grid.
SSRowColFormat* LoadColFormat(SSContext* ctx, const char* sheetLetters, const char* columnLetters,
                              uint16_t attr, CurRowColFormatInfo* current);
// The same for a row numbered from 1 in the file: 1..32767 give rows
// 0..32766.
SSRowColFormat* LoadRowFormat(SSContext* ctx, const char* sheetLetters, int rowFromOne,
                              uint16_t attr, CurRowColFormatInfo* current);

}  // namespace gridwork
