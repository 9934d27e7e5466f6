// A cell's entry text: the form in which the edit line shows a cell so that
// it can be typed again (its formula, its text with the label prefix of its
// alignment, or its number with all its digits), and whether a cell lies in
// the target range of an external link.
#pragma once

#include <cstdint>
#include <string>

namespace gridwork {

struct SSContext;
struct SSNameEntry;

// The current window's entry text: the current cell's address, then the
// cell's entry form, or the typed character when one is given (non-zero).
void WrtEntry(SSContext* ctx, int typed);
// The entry form of a cell alone (at most 1,096 characters); 0.
int ssGetCellEntryStr(SSContext* ctx, int16_t column, int32_t row, int16_t sheet, std::string* out);

// Sets the best width of the column (height of the row) for its contents; 0.
int ssSetBestColWidth(SSContext* ctx, int column);
int ssSetBestRowHeight(SSContext* ctx, int32_t row);

}  // namespace gridwork
