// Page breaks of the views: the manual breaks a view keeps (row breaks as
// the row, column breaks as the one's complement of the column, in one int
// array), and the computed tables of the last row and column of each
// printed page, asked of the pagination and used for the page of a cell.
#pragma once

#include <cstdint>
#include <string>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Codes of SetRstPageBrks.
inline constexpr int kPageBrkSet = 124;
inline constexpr int kPageBrkClear = 125;

// Changes the manual breaks of every view that follows page breaks: kind 1
// with code 125 clears them, kind 2 with 124 adds the range's break, kind 3
// with 124 sorts them. The number of views.
int SetRstPageBrks(SSContext* ctx, int kind, const SSRange* range, int code);
// Adds the break of the range (its first row for whole rows, else the
// complement of its first column) unless the list holds it.
void SetRstIPageBrk(SSContext* ctx, const SSRange* range, int code, uint32_t breaks);
void ClrAllPageBrk(SSContext* ctx, uint32_t breaks);
// Ascending as unsigned 32-bit numbers: row breaks ascending, then column
// breaks by descending column.
void SortPageBrk(SSContext* ctx, uint32_t breaks);

// Recomputes the current view's computed column and/or row breaks from the
// column and row given (0: from the start); 0 when the view has none (fit
// to pages, or the pagination failed).
int SSGetPageBreaks(SSContext* ctx, int columns, int rows, int firstColumn, int32_t firstRow);
// The index of the page that holds the key in an ascending table of last
// rows (columns): an equal entry's index, else the first greater one's,
// at most count - 1; 0 for a table of one entry or none.
int findKeyShort(int32_t key, const uint16_t* table, int count);
// The cell's page row and page column in the current view.
void getPageNum(SSContext* ctx, int32_t row, int column, int32_t* pageRow, int32_t* pageCol);
// The page name: the row page + 1, then the letters of column page - 1
// from column page 1 on ("3A").
std::string getPageStr(SSContext* ctx, int32_t pageRow, int32_t pageCol);
// The translated "Page ", the page name and two blanks.
std::string getDspPageNum(SSContext* ctx, int32_t pageRow, int32_t pageCol);

}  // namespace gridwork
