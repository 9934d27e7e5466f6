// Which neighbour's text runs into an empty position (text_overflow.h): the
// walk from the position towards the source over empty and hidden columns,
// and the part of the source's text that reaches the position.
#include "display/paint/text_overflow.h"

#include <cstring>
#include <string>

#include "display/paint/cell_text_draw.h"
#include "display/paint/cell_text_measure.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "formula/compiler/formula_print.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Finds the text that a neighbour spills into an empty position and cuts off the part already
// shown before it. GetBleedOver first moves to a visible column, then GetLRBleedOver walks left or
// right until a filled visible cell either qualifies as the source or ends the search. The widths
// summed on that walk become a pixel offset, and the characters that fit into the offset are
// dropped from the source's text. The caller gets the rest, together with the source's font,
// colour and alignment.
constexpr int kFormattedEmpty = 204;
constexpr int kDocumentKind = 202;
constexpr int32_t kDocumentIcon = 17;  // the document icon takes this much of the offset

bool FormulaView(SSContext* ctx) { return (ctx->docGlobals->options & docopt::kViewFormulas) != 0; }

bool Empty(SSContext* ctx, uint32_t id) {
  return id == 0 || CellPtr(ctx, id)->kind == kFormattedEmpty;
}

bool ShowsText(SSContext* ctx, const SSCell* cell) {
  return CellIsText(ctx, cell->kind) || cell->kind == Kind(SSCellKind::kTextNormal) ||
         (FormulaView(ctx) && CellIsFormula(ctx, cell->kind));
}

// The text a source cell spills, cut to the measuring limit.
std::string SourceText(SSContext* ctx, const SSCell* cell) {
  std::string text;
  if (FormulaView(ctx) && CellIsFormula(ctx, cell->kind))
    text =
        GetDspForm(ctx, static_cast<uint32_t>(cell->objId), static_cast<int16_t>(CellColumn(cell)),
                   CellRow(cell), static_cast<int16_t>(CellPlate(cell)));
  else if (cell->kind == Kind(SSCellKind::kTextNormal))
    text = SharedText(ctx, static_cast<uint32_t>(cell->value));
  else
    text = SharedText(ctx, static_cast<uint32_t>(cell->objId));
  // The cut text is 1,093 bytes and three dots, 1,097 with the terminator; remainder and whole are
  // copied to without a length check, so both need kBleedTextSize bytes.
  if (text.size() > static_cast<size_t>(kBleedTextMax))
    text = text.substr(0, kBleedTextMax) + "...";
  return text;
}

int SpillKindOf(int align) {
  switch (align) {
    case 2:
      return 2;
    case 3:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

int SSvisible(SSContext* ctx, int sheetColumn, int titleFlag, SSView* view) {
  if (!view) return 0;
  return titleFlag == 0 ? ColVisible(ctx, sheetColumn, view) : IsTitleCol(ctx, sheetColumn, view);
}

void merge_attrs(SSContext*, const uint32_t* word, const uint32_t* fallback, uint32_t* result) {
  static constexpr uint32_t kFields[] = {0xFFu, 0xFFu << 8, 0x3u << 16, 0x3u << 18, 0x7u << 20};
  uint32_t out = *word;
  // Each field is judged alone: word 0x00000005 with fallback 0x00020A07 gives 0x00020A05, keeping
  // its own low byte. Bits above the last mask come from word only.
  for (uint32_t mask : kFields)
    if ((out & mask) == 0) out |= *fallback & mask;
  *result = out;
}

int GetLRBleedOver(SSContext* ctx, int sheetColumn, SSView* view, int direction,
                   uint32_t rowArrayId, int* sourceColumn, int* width, int* count, int titleFlag) {
  *width = *count = 0;
  if (!Empty(ctx, ssRowCell(ctx, rowArrayId, sheetColumn))) return 0;
  const int step = direction == 1 ? -1 : 1;
  const int last = direction == 1 ? 0 : ctx->docGlobals->lastColumn;
  for (int col = sheetColumn + step; direction == 1 ? col >= last : col <= last; col += step) {
    const uint32_t id = ssRowCell(ctx, rowArrayId, col);
    const bool filled = !Empty(ctx, id);
    // This test stands before the visibility test, so a wrapped cell stops the search even in a
    // hidden column, while other hidden cells are stepped over, filled or not.
    if (filled && SS_GET_CELL_WRAP_TEXT(ctx, id) != 0) return 0;
    if (!SSvisible(ctx, col, titleFlag, view)) continue;
    *width += getColWidth(ctx, view, col);
    ++*count;
    // The source's own column is already in the sum, so a wide source can end the search too.
    if (*width >= kBleedSearchWidth) return 0;
    if (!filled) continue;
    const SSCell* cell = CellPtr(ctx, id);
    if (!ShowsText(ctx, cell) || SS_GET_CELL_VISIB_CP(ctx, cell) != 0) return 0;
    const int align = FormulaView(ctx) && CellIsFormula(ctx, cell->kind)
                          ? 1
                          : SS_GET_CELL_DISP_HALIGN_CP(ctx, cell);
    if (align == 4) return 0;
    // Text has to run towards the position: a source on the left must not be right-aligned (2),
    // one on the right not left-aligned (1). Alignment 4 spills to neither side.
    if (direction == 1 ? align == 2 : align == 1) return 0;
    *sourceColumn = col;
    return 1;
  }
  return 0;
}

int GetBleedOver(SSContext* ctx, char* remainder, int sheetColumn, uint32_t rowArrayId,
                 uint32_t* font, int32_t* offset, char* whole, int titleFlag, int direction,
                 int* changed, int* alignment, int* colour, int* valign) {
  *font = 0;
  remainder[0] = '\0';
  if (rowArrayId == 0 || !ctx->curWin) return 0;
  SSView* view = static_cast<SSView*>(ObjPtr(ctx, static_cast<uint32_t>(ctx->curWin->view)));
  while (sheetColumn < 702 && !SSvisible(ctx, sheetColumn, titleFlag, view)) ++sheetColumn;
  if (sheetColumn >= 702 && direction == 1) return 0;
  int source = 0, widths = 0, count = 0;
  if (!GetLRBleedOver(ctx, sheetColumn, view, direction, rowArrayId, &source, &widths, &count,
                      titleFlag))
    return 0;
  const uint32_t id = ssRowCell(ctx, rowArrayId, source);
  const SSCell* cell = CellPtr(ctx, id);
  const SSFontRec fontRec = *SS_GET_CELL_FONT_INFO_CP(ctx, cell);
  *font = fontRec.word;
  *alignment = FormulaView(ctx) && CellIsFormula(ctx, cell->kind)
                   ? 0
                   : SpillKindOf(SS_GET_CELL_HALIGN_CP(ctx, cell));
  *colour = getColor(ctx, id);
  *valign = SS_GET_CELL_VALIGN_CP(ctx, cell);
  const std::string text = SourceText(ctx, cell);
  if (whole) std::memcpy(whole, text.c_str(), text.size() + 1);
  const SSScreenUnits& u = ctx->units;
  // The walk counted the source and the empty columns between, but not the position itself. With
  // 20 characters over 2 columns, 7 pixels a character and a gap of 1, the offset is 142.
  int32_t off = widths * u.charWidthPx + count * u.colGapPx;
  if (cell->kind == kDocumentKind) off -= kDocumentIcon;
  const int32_t textWidth = SSTextWidth16(ctx, text.c_str(), &fontRec);
  // Centred text starts outside its cell: 200 pixels of text over a 70 pixel column begin 65
  // pixels early, so 65 more are used up before the position. Text narrower than the column makes
  // the term negative.
  if (*alignment == 1) off += (textWidth - getColWidth(ctx, view, source) * u.charWidthPx) / 2;
  *offset = off;
  // The text ends before the position. The font, offset and colour are already written here but
  // changed is not, so callers must go by the result.
  if (textWidth <= off) return 0;
  int32_t breakLength = 0, fit = 0, full = 0;
  // On a result of 0 the whole text counts as fitting, which leaves an empty remainder and returns
  // 0.
  if (SSInqTxExtent16(ctx, text.c_str(), &fontRec, off, &breakLength, &fit, &full) == 0)
    fit = static_cast<int32_t>(text.size());
  std::strcpy(remainder, text.c_str() + fit);
  *changed = GetChanged(ctx, id, ctx->curWinNum);
  return static_cast<int>(std::strlen(remainder));
}

}  // namespace gridwork
