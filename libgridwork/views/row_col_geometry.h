// Row heights and column widths of a view and their sizes on the screen and
// at screen resolution, the page-break test of a view and the span test.
//
// Heights are points per view (the view's default where a row has no entry),
// widths characters per column (255: the view's default). On the screen a
// row takes pointsToPixels(trunc(points x zoom / 100)) + rowGapPx pixels and
// a column characters x charWidthPx + colGapPx.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSRowHeight;
struct SSView;

// Zoomed points of a height: trunc(points x zoom / 100.0).
int32_t ssZoomedPoints(SSContext* ctx, int32_t points);

int32_t getRowHeight(SSContext* ctx, const SSView* view, int32_t row);
int row_touched(SSContext* ctx, int32_t row, const SSView* view);
// The row's height entry, null when it has none (binary search).
const SSRowHeight* getHeightPairFromRowNum(SSContext* ctx, const SSView* view, int32_t row);
int32_t getRowPixelHeight(SSContext* ctx, const SSView* view, int32_t row);
int32_t getColWidth(SSContext* ctx, const SSView* view, int32_t column);
int32_t getColPixelWidth(SSContext* ctx, const SSView* view, int32_t column);
// Mils at screen resolution, unzoomed and without gap.
int32_t getMilScnRowHeight(SSContext* ctx, const SSView* view, int32_t row);
int32_t getMilScnColWidth(SSContext* ctx, const SSView* view, int32_t column);

// 1 when index is in the view's page-break list of columns (isColumn) or
// rows.
int IsPageBrk(SSContext* ctx, const SSView* view, int32_t index, int isColumn);
// 1 when index lies in one of the n {start, end} spans.
int DescVisible(SSContext* ctx, int32_t index, const int32_t* spans, int n);

}  // namespace gridwork
