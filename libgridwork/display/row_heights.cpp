// Row heights from fonts and wrapped texts. A wrapped text is broken into
// the lines of its column's width in the current view (as wrapped cells
// show it) and measured at its font's unzoomed line height; a row with
// nothing to measure keeps the height its view stores.
#include "display/row_heights.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "display/paint/cell_text_measure.h"
#include "display/paint/wrap_lines.h"
#include "formula/compiler/formula_print.h"
#include "formula/recalc/dependency_grid.h"
#include "host/host_text.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/range_arith.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "runtime/mb_strings.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// The text a cell shows, empty when it shows none.
std::string ShownText(SSContext* ctx, const SSCell* cell, int column, int row, int sheet) {
  const int kind = cell->kind;
  const bool formula = CellIsFormula(ctx, kind);
  // With the formula-view option on, a formula is measured by its printed form. With it off, the
  // cell goes on to the kind tests below and has text only if one of them accepts its kind.
  if (formula && (ctx->docGlobals->options & docopt::kViewFormulas) != 0)
    return dGetDspForm(ctx, static_cast<uint32_t>(cell->objId), static_cast<int16_t>(column), row,
                       static_cast<int16_t>(sheet));
  // This kind keeps its shared-string id in value, while the text kinds below keep it in objId, so
  // it must be picked out first.
  if (kind == Kind(SSCellKind::kTextNormal))
    return SharedText(ctx, static_cast<uint32_t>(cell->value));
  if (CellIsText(ctx, kind)) return SharedText(ctx, static_cast<uint32_t>(cell->objId));
  return std::string();
}

}  // namespace

namespace {

constexpr int kMeasuredPoints = 200;

}  // namespace

// text must be writable, since it is trimmed in place. out has no size argument, so the caller
// provides room for the wrapped lines, the newlines between them and the terminator.
int getWrapTextHeight(SSContext* ctx, char* text, uint32_t fontWord, int, int column, char* out) {
  const SSScreenUnits& u = ctx->units;
  // The unzoomed character width keeps the line breaks, and so the row height, independent of the
  // zoom; the zoomed width only stands in while no unzoomed one is set.
  const int32_t charPx = u.charWidthUnzoomedPx > 0 ? u.charWidthUnzoomedPx : u.charWidthPx;
  const int32_t width = SSxpixtomil(ctx, getColWidth(ctx, ssCurViewPtr(ctx), column) * charPx);
  const int32_t limit = SSypointtomil(ctx, kMeasuredPoints);
  const SSFontRec font{fontWord};
  int32_t ascent = 0, descent = 0;
  const int32_t lineHeight = SSNonZoomImgTextHeight(ctx, &font, &ascent, &descent);
  const SSTextFace face = ssTextFace(ctx, fontWord, false);
  wtrim(ctx, text, 1);
  std::string rest = text;
  std::string lines;
  int32_t total = 0;
  int count = 0;
  while (!rest.empty()) {
    const SSWrapLine next = ssNextWrapLine(&rest, width, face);
    // When not even a piece of the rest fits, the loop ends with at least one line height; lines
    // already counted keep their sum.
    if (!next.fits) {
      total = std::max(total, lineHeight);
      break;
    }
    lines += next.line;
    if (!rest.empty()) lines += '\n';
    total += lineHeight;
    ++count;
    // The limit is tested after a line is added, so the sum can pass it: with 15-point lines the
    // 14th brings 210 and stops. With out the whole text is wrapped, because the caller wants
    // every line.
    if (!out && total >= limit) break;
  }
  if (out) std::memcpy(out, lines.c_str(), lines.size() + 1);
  // A single line yields the font's point size instead of its line height, the same measure an
  // unwrapped cell gives in GetMaxFontSize.
  if (count == 1) return static_cast<int>(FontSize(fontWord));
  return SSymiltopoint(ctx, total);
}

int GetMaxFontSize(SSContext* ctx, uint32_t rowTable, int sheet, int row) {
  int size = 0;
  const uint32_t columns =
      rowTable != 0 && row >= 0 && row < zSizeArray(ctx, rowTable)
          ? static_cast<uint32_t>(zReadArray(ctx, rowTable, nullptr, row, nullptr))
          : 0;
  // Cells take precedence over the row format: once the row has a column table, the format is not
  // consulted, even if every id in the table is 0.
  if (columns != 0) {
    const int count = std::min(zSizeArray(ctx, columns), kMaxColumn + 1);
    for (int column = 0; column < count; ++column) {
      const uint32_t id = GetCell(ctx, column, row, sheet);
      if (id == 0) continue;
      const SSCell* cell = CellPtr(ctx, id);
      size = std::max(size, SS_GET_CELL_FSIZE_CP(ctx, cell));
      if (SS_GET_CELL_WRAP_TEXT_CP(ctx, cell) == 0) continue;
      const std::string text = ShownText(ctx, cell, column, row, sheet);
      if (text.empty()) continue;
      std::string wide(text.size() + 1, '\0');
      MbToWStr(text.c_str(), wide.data());
      size = std::max(
          size, getWrapTextHeight(ctx, wide.data(), SS_GET_CELL_FONT_INFO_CP(ctx, cell)->word, row,
                                  column, nullptr));
      ssScanGraphFormulas(ctx, id);
    }
  } else if (const SSRowColFormat* e = ssGetRowColFormat(ctx, sheet, row, 1)) {
    const auto sizeOf = [&](uint16_t dex) {
      if (dex > kSlotPlain) size = std::max(size, SS_GET_FSIZE_DEX(ctx, dex));
    };
    for (int c = 0; c < e->slotCount; ++c) sizeOf(e->slots[c]);
    sizeOf(e->attr);
  }
  const int base = ctx->docGlobals->defPointSize;
  // The default size bounds only measured heights: a measured 9 with a default of 10 gives 10,
  // whereas a row with nothing measured returns its stored height as it is.
  if (size > 0) return std::max(size, base);
  const SSRowHeight* stored = getHeightPairFromRowNum(ctx, ssCurViewPtr(ctx), row);
  return stored ? stored->height : base;
}

}  // namespace gridwork
