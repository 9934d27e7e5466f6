// Views follow insertions and deletions of rows and columns: visible spans,
// frozen titles, own row heights, column widths and manual page breaks; after
// sheets are inserted or deleted every window shows a sheet that exists.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSView;

// After the operation in progress (the context's insert and delete words):
// for a delete the range starts right after the deleted rows or columns, for
// an insert at the insertion point; n rows or columns.
void MvFixViews(SSContext* ctx, const SSRange* range, int32_t n);
void MvvDelRows(SSContext* ctx, const SSRange* range, int32_t first, int32_t n);
void MvvDelCols(SSContext* ctx, const SSRange* range, int32_t first, int32_t n);
void MvvInsRows(SSContext* ctx, const SSRange* range, int32_t n);
void MvvInsCols(SSContext* ctx, const SSRange* range, int32_t n);
// One view's titles and spans for n rows (isColumns 0) or columns at first.
void MvvDelGen(SSContext* ctx, uint32_t viewId, int32_t first, int32_t n, int isColumns);
void MvvInsGen(SSContext* ctx, uint32_t viewId, int32_t first, int32_t n, int isColumns);
// After sheets were inserted (1) or deleted (0).
void FixWinViews(SSContext* ctx, const SSRange* sheets, int inserted);

}  // namespace gridwork
