// Whether two cell ranges share a cell.
#pragma once

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// 1 when the ranges' sheets, columns and rows all overlap, else 0.
int RngXRng(SSContext* ctx, const SSRange* a, const SSRange* b);

}  // namespace gridwork
