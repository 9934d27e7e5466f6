// Printed sizes (print_sizes.h). Widths and heights are worked out afresh
// from the view's tables at every call; only the metrics are kept.
#include "printing/print_sizes.h"

#include "display/paint/cell_text_measure.h"
#include "model/attr_accessors.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "printing/print_range.h"
#include "printing/print_units.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {

// Has to run before the other sizes are asked for: the column widths, row heights and header bands
// all read the digit width, text height or pads set here. A null font measures with font word 0.
void SetUpCharFontsAndSizes(SSContext* ctx, const SSFontRec* font, int, int, uint32_t* out) {
  SSPrintState& p = ctx->print;
  p.defaultFontWord = font ? font->word : 0;
  const SSFontRec word{p.defaultFontWord};
  p.digitWidth = static_cast<int16_t>(SSNonZoomImgTextWidth(ctx, &word, "0", 1));
  int32_t ascent = 0, descent = 0;
  p.textHeight = static_cast<int16_t>(SSNonZoomImgTextHeight(ctx, &word, &ascent, &descent));
  p.blankWidth = static_cast<int16_t>(SSNonZoomImgTextWidth(ctx, &word, " ", 1));
  // Mils and print units are the same here, so this is 1000 / 75 = 13, which makes both pads 39
  // and the cell inset 19.
  p.pixelMils = static_cast<int16_t>(SS_xmiltopix(ctx, 1000, 0) / 75);
  p.rowPad = static_cast<int16_t>(3 * p.pixelMils);
  p.columnPad = p.rowPad;
  p.cellInset = static_cast<int16_t>(p.rowPad / 2);
  p.lineHeight = static_cast<int16_t>(p.textHeight + p.rowPad);
  p.gridLineWidth = 4;
  // The view set-up passes the address of defaultFontWord itself, in which case this store changes
  // nothing.
  if (out) *out = p.defaultFontWord;
}

void GetDescrSizes(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  p.rowHeaderWidth = p.digitWidth * ctx->screen.rowHdrChars + p.columnPad;
  p.columnHeaderHeight = p.textHeight + p.rowPad;
}

// Both totals are cleared first, so without a print view they stay 0 rather than keep an earlier
// view's sizes. At most the first 10 titles of each direction are summed.
void GetTitleSizes(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  p.titleRowsHeight = p.titleColumnsWidth = 0;
  const SSView* v = p.printView;
  if (!v) return;
  for (int i = 0; i < v->titleRowCount && i < 10; ++i)
    p.titleRowsHeight += SSGetRowPixelHeight(ctx, v->titleRows[i], nullptr);
  for (int i = 0; i < v->titleColCount && i < 10; ++i)
    p.titleColumnsWidth += SSGetColPixelWidth(ctx, v->titleCols[i], nullptr);
}

// With a digit width of 80 and a pad of 39, a column of 9 characters measures 9 * 80 + 39 = 759
// mils.
int32_t SSGetPrtColPixelWidth(SSContext* ctx, const SSView* view, int32_t column, int32_t* out) {
  const int32_t w = getColWidth(ctx, view, column) * ctx->print.digitWidth + ctx->print.columnPad;
  if (out) *out = w;
  return w;
}

int32_t SSGetColPixelWidth(SSContext* ctx, int32_t column, int32_t* out) {
  return SSGetPrtColPixelWidth(ctx, ctx->print.printView, column, out);
}

// A 12-point row is 166.67 mils, rounded up to 167, and with the pad of 39 it takes 206.
int32_t SSGetPrtRowPixelHeight(SSContext* ctx, const SSView*, int32_t row, int32_t* out) {
  const int32_t h =
      SSIypointtomil(ctx, getPrintRowHeight(ctx, ctx->print.printView, row), 0) + ctx->print.rowPad;
  if (out) *out = h;
  return h;
}

int32_t SSGetRowPixelHeight(SSContext* ctx, int32_t row, int32_t* out) {
  return SSGetPrtRowPixelHeight(ctx, ctx->print.printView, row, out);
}

}  // namespace gridwork
