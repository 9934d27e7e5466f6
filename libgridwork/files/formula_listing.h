// The formula listing: instead of printing, a plain-text file with the
// document's path on its first line and then one 80-column line per visible
// cell of the current window's sheet, in row order: the cell's coordinate
// and a colon in characters 0-19 (a tab in character 19), then its formula
// text or its displayed value in characters 20-78, a longer text going on in
// continuation lines of 59 characters each. Formatted empty cells give no
// line.
#pragma once

#include <cstdint>

#include "model/range_walks.h"

namespace gridwork {

struct SSContext;

inline constexpr int kListingLine = 80;
inline constexpr int kListingTextColumn = 20;
inline constexpr int kListingTextWidth = 59;

// Writes the listing to the path: 0, or the suite's file-system code of the
// first failure (the file may then be incomplete).
int PrintFormulas(SSContext* ctx, int32_t unused, const char* path);
// 1 when the listing was written completely, 0 otherwise; error (when not
// null) gets the file-system code of a failure.
int IdxViewedForms(SSContext* ctx, const char* path, int* error = nullptr);
// Calls fn for each stored cell of the current window's sheet that its view
// shows, in row order and within a row in column order, until fn answers 0.
// Returns the last answer, -1 after a complete walk (and when there is no
// window or view).
int ViewAction(SSContext* ctx, SSCellAction fn, void* data);
// Writes the lines of one cell to the open listing; 1.
int IdxACell(SSContext* ctx, uint32_t cell, SSCoord* addr, void* data);

// Fills length characters with blanks and ends the text after them.
void clear_line(char* line, int length);
// Copies at most width characters of text into line from position; no
// terminator is written.
void out_field(char* line, const char* text, int position, int width);

}  // namespace gridwork
