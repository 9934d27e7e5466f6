// Row and column sizes in mils for wrapping text (print_sizes.h).
#include "printing/print_sizes.h"

#include "display/row_col_geometry.h"
#include "model/attr_accessors.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "printing/cell_text_measure.h"
#include "views/view_spans.h"

namespace gridwork {

int32_t getMilRowPrtHeight(SSContext* ctx, int32_t row) {
  return SSypointtomil(ctx, getRowHeight(ctx, ssCurViewPtr(ctx), row));
}

int32_t getMilColPrtWidth(SSContext* ctx, int32_t column) {
  return getColWidth(ctx, ssCurViewPtr(ctx), column) *
         SSImgTextWidth(ctx, SS_GET_DEF_FONT_INFO(ctx), "0", 1);
}

}  // namespace gridwork
