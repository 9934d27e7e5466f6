// Whether two cell ranges share a cell, and whether one lies inside another.
#pragma once

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// 1 when the ranges' sheets, columns and rows all overlap, else 0.
int RngXRng(SSContext* ctx, const SSRange* a, const SSRange* b);
// 1 when a lies inside b in rows and columns and starts on b's first sheet
// (the last sheets are not compared), else 0.
int RngInRng(SSContext* ctx, const SSRange* a, const SSRange* b);

}  // namespace gridwork
