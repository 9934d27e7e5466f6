// Printed sizes in thousandths of an inch: the print metrics measured from
// the default print font (digit and blank widths, text height, the pads and
// the inset), the header bands, the title bands of the print view, and the
// printed width of a column (characters x digitWidth + columnPad) and
// height of a row (its points in mils + rowPad). Also the sizes that
// wrapping text on the screen measures, without pad.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSFontRec;
struct SSView;

// The print metrics from the font word, measured at its own point size;
// the word goes to *out (the context's defaultFontWord). size and device are
// not used.
void SetUpCharFontsAndSizes(SSContext* ctx, const SSFontRec* font, int size, int device,
                            uint32_t* out);
// rowHeaderWidth and columnHeaderHeight of the print metrics.
void GetDescrSizes(SSContext* ctx);
// titleRowsHeight and titleColumnsWidth of the print view.
void GetTitleSizes(SSContext* ctx);

// The printed width of a column of a view, and of printView; stored in
// *out (when given) and returned.
int32_t SSGetPrtColPixelWidth(SSContext* ctx, const SSView* view, int32_t column, int32_t* out);
int32_t SSGetColPixelWidth(SSContext* ctx, int32_t column, int32_t* out);
// The printed height of a row, always from printView (the view argument is
// not used).
int32_t SSGetPrtRowPixelHeight(SSContext* ctx, const SSView* view, int32_t row, int32_t* out);
int32_t SSGetRowPixelHeight(SSContext* ctx, int32_t row, int32_t* out);

}  // namespace gridwork
