// The five range and coordinate tests: whether two ranges share a cell,
// whether one lies inside another, and whether a cell lies in a range or is
// another cell. Every comparison is signed and inclusive and takes the values
// as they stand: a start of -1 (whole rows or columns) compares below every
// real index, so callers wanting whole rows or columns pass real ends.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// 1 when the ranges' sheets, columns and rows all overlap, else 0.
int RngXRng(SSContext* ctx, const SSRange* a, const SSRange* b);
// 1 when a lies inside b in rows and columns and starts on b's first sheet
// (the last sheets are not compared), else 0.
int RngInRng(SSContext* ctx, const SSRange* a, const SSRange* b);
// 1 when a lies inside b in rows, columns and sheets, else 0.
int RngInCube(SSContext* ctx, const SSRange* a, const SSRange* b);
// 1 when the cell's row, column and sheet each lie within the range's.
int CoordInRng(SSContext* ctx, const SSCoord* c, const SSRange* r);
// 1 when the two cells have the same row, column and sheet.
int CoordInCoord(SSContext* ctx, const SSCoord* a, const SSCoord* b);

}  // namespace gridwork
