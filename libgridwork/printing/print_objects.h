// Objects on printed pages: the printed rectangle (printRect, mils) of every
// printable object of a view's sheet, from its anchor cells and the
// fractions of its corners inside them, taken on printed row heights and
// column widths. Positions count from the top-left of the print area's
// body (the first visible row and column, titles not counted); an object
// anchored in the title rows or columns is placed within the title band.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSRange;
struct SSView;

struct SSPrtPoint {
  int32_t x, y;
};

// Lays out the printable objects for print: 1, or 0 when rangeText is given
// and is neither a range nor a cell reference.
int FormatAllGraphicObjs(SSContext* ctx, SSView* view, const char* rangeText);
// The printed position of a cell in the view's print area: the printed sizes
// of the visible columns (rows) before it, in span order.
void SSCvtCellToPrtPos(SSContext* ctx, int32_t row, int32_t column, SSPrtPoint* out,
                       const SSView* view);
// The offset of title row (isRow) or column n within the title band.
int32_t GetRowColTitleLoc(SSContext* ctx, const SSView* view, int32_t n, int isRow);
// The printed width and height of an object from its anchor and fractions.
void SSGetObjPrtWidHyt(SSContext* ctx, const SSView* view, const SSRange* anchor, double topXOff,
                       double topYOff, double botXOff, double botYOff, int32_t* width,
                       int32_t* height);

}  // namespace gridwork
