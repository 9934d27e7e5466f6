// The view model that layout, scrolling and the view commands stand on: the
// current view, which rows and columns a view shows (its visible spans),
// its frozen titles, and revealing hidden rows and columns.
//
// A view's spans are {first, last} pairs, inclusive, sorted, neither
// overlapping nor touching, row spans first; there is at least one span of
// each kind. Revealing resizes the view object, so a pointer into a view is
// taken again after it.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;
struct SSView;

// The override view id of a running command when set, else the current
// window's view.
uint32_t ssGetCurView(SSContext* ctx);
SSView* ssCurViewPtr(SSContext* ctx);
// The current window's own view, whatever view a running command acts on.
SSView* ssWindowViewPtr(SSContext* ctx);

// 1 when the row (column) lies in a span of the view; CellVisible tests a
// cell against the current view.
int RowVisible(SSContext* ctx, int32_t row, const SSView* view);
int ColVisible(SSContext* ctx, int32_t column, const SSView* view);
int CellVisible(SSContext* ctx, const SSCoord* cell);
// 1 when it is one of the view's title rows (columns).
int IsTitleRow(SSContext* ctx, int32_t row, const SSView* view);
int IsTitleCol(SSContext* ctx, int32_t column, const SSView* view);

// 1 when the closed intervals share a number.
int Xsects(int32_t a1, int32_t a2, int32_t b1, int32_t b2);
// Removes the index-th span of a kind (0 rows, 1 columns) and shrinks the view.
void del_pair(SSContext* ctx, uint32_t viewId, int index, int kind);
// Joins touching or overlapping spans of a kind.
void vfy_hdrvl(SSContext* ctx, uint32_t viewId, int kind);
// Reveals rows (columns) first..last in the current view.
void RvlGen(SSContext* ctx, int32_t first, int32_t last, int kind);
void RvlRows(SSContext* ctx, int32_t first, int32_t last);
void RvlCols(SSContext* ctx, int32_t first, int32_t last);
// Every view of the document shows no title rows and columns (files of
// revisions before 3.11 kept titles another way).
void SSHideTitlesAllViews(SSContext* ctx);

}  // namespace gridwork
