// Painting one screen row (DisplayLine): for each position, whether it must
// be painted, the cell's display text, calculation on display, the fit of
// the text in its box (a number too wide ends in the value-too-big mark,
// text too wide runs over empty neighbours or wraps) and the drawing in
// place after the box is cleared with its shading and borders.
#include <algorithm>
#include <cstring>

#include "display/formats/display_text.h"
#include "display/paint/cell_text_draw.h"
#include "display/paint/cell_text_measure.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "display/paint/selection_highlight.h"
#include "display/paint/text_overflow.h"
#include "display/screen_arrays.h"
#include "display/screen_regions.h"
#include "display/window_regions.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/vocabulary.h"
#include "formula/eval/evaluator.h"
#include "formula/recalc/dependency_grid.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// A cell of this kind has an object id but is handed to HandleNullCell, as a position with id 0
// is, instead of going through PaintCell.
constexpr int kFormattedEmpty = 204;
// Text with this alignment is exempt from wrapping and from running over neighbours: when it is
// too wide, PaintCell simply draws the head that fits the box.
constexpr int kAlignRepeat = 4;
constexpr int kStyleGraph = 9;
constexpr int kStyleFixedWidth = 16;

// One LineState lives for one DisplayLine call and is filled there by position, so the order of
// its members must match that initializer. endCol is exclusive. The three buffers are scratch
// space that each cell overwrites: text holds the whole display string, head the part that fits
// the box and tail the rest.
struct LineState {
  SSContext* ctx;
  SSWindowRec* w;
  SSPaintPass* pass;
  int scrRow, firstCol, endCol, force;
  int32_t rowHeight;
  char text[kDspTextSize + 8];
  char head[kDspTextSize + 8];
  char tail[kDspTextSize + 8];
};

bool FormulaView(SSContext* ctx) { return (ctx->docGlobals->options & docopt::kViewFormulas) != 0; }

// Calculation on display of a cell with contents.
void CalcOnDisplay(SSContext* ctx, uint32_t id, const SSPaintPass* pass) {
  const SSDocGlobals* g = ctx->docGlobals;
  // Outside calculation mode 1 nothing is calculated here and the cell is painted with the value
  // it has.
  if (g->calcMode != 1) return;
  SSCell* cell = CellPtr(ctx, id);
  // An obsolete cell takes the first route that applies: calculated at once when the pass asks for
  // it, recalculated with its whole array formula, or, in calculation order 0, only put on the
  // obsolete list. In the last case the old value is still the one painted now.
  if (cell->flags & cellflag::kObsolete) {
    if (pass->calcObsolete) {
      CalcCell(ctx, id, CellColumn(cell), CellRow(cell), CellPlate(cell));
    } else if (cell->arrayForm != 0) {
      ReCalcArrayFormula(ctx, cell->arrayForm);
    } else if (g->calcOrder == 0) {
      ssQuickAddCellToObsList(ctx, id);
    }
  }
  // The pointer is fetched again by id because the calls above may have recalculated the cell; the
  // pending test must see the flags as they left them.
  cell = CellPtr(ctx, id);
  if ((g->options & docopt::kCalcOnDisplay) && (cell->flags & cellflag::kArrayPending) &&
      cell->arrayForm != 0)
    ReCalcArrayFormula(ctx, cell->arrayForm);
}

// The text alignment of a cell drawn in place (0 left, 1 centre, 2 right).
int PlaceAlignment(int align, int style, bool text, char* shown) {
  // The result is what SSDrawText16 gets as horizontal placement. Graph style wins over any
  // alignment the cell asks for.
  if (style == kStyleGraph) return 0;
  switch (align) {
    case 2:
      return 2;
    // Centring drops one trailing blank so that it does not push the text off centre: "12 " is
    // centred as "12". This edits the caller's head buffer, so PaintCell must call this before it
    // draws the head.
    case 3: {
      const size_t n = std::strlen(shown);
      if (n > 0 && shown[n - 1] == ' ') shown[n - 1] = '\0';
      return 1;
    }
    // Alignment 0 depends on the contents: text goes left, anything else right.
    case 0:
      return text ? 0 : 2;
    default:
      return 0;
  }
}

// Replaces the last two characters (all when fewer) with the value-too-big
// mark.
void MarkTooBig(char* head) {
  // The length never changes, so the buffer cannot overflow: "12345" keeps "123" and ends in two
  // marks, "7" becomes a single mark and an empty string stays empty.
  const size_t n = std::strlen(head);
  for (size_t i = n >= 2 ? n - 2 : 0; i < n; ++i) head[i] = TooBigChar;
}

// Paints a cell with contents in one of three ways: wrapped text goes to HandleWrapText, text too
// wide goes to a bleed-over handler, and the rest is cleared and drawn in place here. The first
// two return early, so nothing after them runs for such cells.
void PaintCell(LineState& s, SSPaintCell& rec, SSCell* cell, int changed) {
  SSContext* ctx = s.ctx;
  SSWindowRec* w = s.w;
  const int c = rec.scrCol;
  ResetChangedFlag(ctx, s.scrRow, c, rec.cellId, rec.view, changed);
  // From here on the cache names this cell, even where PaintPosition left a spill marker standing.
  // A later pass compares this entry with the row's cell to decide whether it can skip the
  // position.
  w->scrCellId[rec.cacheIndex] = static_cast<int32_t>(rec.cellId);
  const int style = SS_GET_CELL_STYLE_CP(ctx, cell);
  int align = SS_GET_CELL_DISP_HALIGN_CP(ctx, cell);
  // rec.previous still holds the cache entry from before the paint, so a neighbour's text that ran
  // over this position can be recognised although the cache was just overwritten.
  if (IsSpillMarker(rec.previous)) clear_bleedover_cell(ctx, &rec, s.firstCol, s.endCol);
  cell = CellPtr(ctx, rec.cellId);
  const bool formulaView = FormulaView(ctx) && CellIsFormula(ctx, cell->kind);
  if (formulaView) {
    GetDspForm(ctx, static_cast<uint32_t>(cell->objId), s.text,
               static_cast<int16_t>(CellColumn(cell)), CellRow(cell),
               static_cast<int16_t>(CellPlate(cell)));
    // Alignment 1 makes formula text start at the left, and when it is too wide it takes the last
    // branch below and runs to the right.
    align = 1;
  } else {
    const int width = w->scrColWidth[c];
    // With a column 10 characters wide, the fixed width style passes 10, repeat alignment passes
    // 30 and everything else passes -1.
    const int fit = style == kStyleFixedWidth ? width : align == kAlignRepeat ? 3 * width : -1;
    NewDspStr(ctx, rec.cellId, cell, fit, s.text, 1);
  }
  const int valign = SS_GET_CELL_VALIGN_CP(ctx, cell);
  rec.colour = SS_GET_CELL_COLOR_CP(ctx, cell);
  rec.font = SS_GET_CELL_FONT_INFO_CP(ctx, cell)->word;
  // In the formula view a numeric formula counts as text too, so a long one runs over its
  // neighbours and is not cut with the value-too-big mark.
  const bool text = formulaView || CellIsTextNormal(ctx, cell->kind);
  const int32_t boxWidth = w->scrColWidth[c] * ctx->units.charWidthPx;
  if (text && SS_GET_CELL_WRAP_TEXT_CP(ctx, cell) != 0 && align != kAlignRepeat) {
    HandleWrapText(ctx, s.text, s.scrRow, c, rec.x, rec.y, align, rec.font, &rec, rec.cellId,
                   valign);
    return;
  }
  const SSFontRec font{rec.font};
  int32_t full = 0;
  // A result other than 0 means the string did not fit boxWidth. When it does fit, the drawing
  // below uses head just the same.
  if (SplitString16(ctx, s.text, &font, boxWidth, s.head, s.tail, &full) != 0) {
    if (align == kAlignRepeat || style == kStyleGraph) {
      // the head is drawn, cut at the box
    } else if (!text) {
      // The marks may be wider than the characters they replace, so the marked string is split
      // again and head is once more limited to the box.
      MarkTooBig(s.head);
      std::strcpy(s.text, s.head);
      SplitString16(ctx, s.text, &font, boxWidth, s.head, s.tail, &full);
    } else {
      // The spill direction follows the alignment: centred text runs both ways, right-aligned text
      // to the left, other text to the right. spillKind is set before the handler gets the record.
      const int forced = changed ? 1 : 0;
      if (align == 3) {
        rec.spillKind = 1;
        HandleCenterBleedOver(ctx, &rec, s.text, 0, forced, s.force, s.endCol, valign);
      } else if (align == 2) {
        rec.spillKind = 2;
        HandleLeftBleedOver(ctx, &rec, s.text, 0, forced, s.force, s.endCol, valign);
      } else {
        rec.spillKind = 0;
        HandleRightBleedOver(ctx, &rec, s.text, 0, forced, s.force, valign);
      }
      return;
    }
  }
  const int place = PlaceAlignment(align, style, text, s.head);
  if (w->rgnHilite[rec.region] != 0) highlight_it(ctx, c, s.scrRow, 0);
  if (!s.pass->areaCleared) {
    SSSetDamRect(ctx, rec.x, rec.y, boxWidth, s.rowHeight);
    clear_cell_area(ctx, rec.cellId, s.scrRow, c, rec.x, rec.y, boxWidth, s.rowHeight);
  }
  int32_t zeroWidth = 0, zeroHeight = 0;
  // The height of "0" in the cell's font stands for the text height. With a row of 10 pixels and a
  // font of 14 the drawing is clipped to appClipRect, which during painting is the row's strip;
  // taller rows go without a clip.
  SSTextExtent16(ctx, &font, "0", &zeroWidth, &zeroHeight);
  const bool clip = s.rowHeight < zeroHeight;
  if (clip) SSSetGCClip(ctx, ctx->screen.dspGC, &ctx->screen.appClipRect, 0);
  SSSetDamRect(ctx, rec.x, rec.y, boxWidth, s.rowHeight);
  SSDrawText16(ctx, s.head, rec.x, rec.y, boxWidth, s.rowHeight, place, valign, rec.font,
               rec.colour);
  if (clip) SSResetClip(ctx);
}

// One position of the row at pixel x.
void PaintPosition(LineState& s, SSView* view, uint32_t rowArrayId, int cacheBase, int c, int32_t x,
                   int32_t y) {
  SSContext* ctx = s.ctx;
  SSWindowRec* w = s.w;
  const int scrRow = s.scrRow;
  // First and last refer to the columns being painted in this call, not to the edges of the
  // window.
  const bool isFirst = c == s.firstCol, isLast = c == s.endCol - 1;
  const bool inTitleCols = c < w->titleColsOnScr;
  const int column = w->scrColSheetCol[c];
  const uint32_t id = ssRowCell(ctx, rowArrayId, column);
  const int32_t previous = w->scrCellId[cacheBase + c];
  // A spill marker stays in the cache for now, while any other entry is replaced at once. The old
  // entry goes into rec.previous, which the painters consult.
  if (!IsSpillMarker(previous)) w->scrCellId[cacheBase + c] = static_cast<int32_t>(id);
  SSPaintCell rec{
      scrRow, rowArrayId, view,     c, cacheBase + c, ScreenCordToRgnId(ctx, c, scrRow), x, y, 0,
      0,      id,         previous, 0};
  int kind = 0, spillRight = 0;
  uint32_t font = 0;
  if (id == 0) {
    // An empty position that was already empty is skipped. The ends of the painted range and
    // forced passes go to HandleNullCell regardless.
    if (previous != 0 || isFirst || isLast || s.force)
      HandleNullCell(ctx, &rec, s.text, &kind, &font, &spillRight, isFirst, isLast, s.endCol,
                     inTitleCols, s.force, 0);
    return;
  }
  int changed = GetChanged(ctx, id, ctx->curWinNum);
  rec.colour = getColor(ctx, id);
  // Cache entries below 5 are never looked up as cell objects.
  const bool previousCell = previous >= 5;
  int previousKind = 0;
  // If nothing was shown here before, or the cell shown has since been deleted, the position
  // counts as changed. ObjType is asked only about an id that passed IsValidObj.
  if (previous == 0 || (previousCell && !IsValidObj(ctx, static_cast<uint32_t>(previous))))
    changed = 1;
  else if (previousCell)
    previousKind = ObjType(ctx, static_cast<uint32_t>(previous));
  if (CellPtr(ctx, id)->kind == kFormattedEmpty) {
    if (changed) {
      const SSCoord at{w->scrRowSheetRow[scrRow], static_cast<int16_t>(column),
                       w->currentCell.sheet};
      // The changed flag is kept only for a cell that is visible and lies in the title rows or
      // columns; otherwise it is cleared here.
      const bool inTitles = scrRow < w->titleRowsOnScr || inTitleCols;
      if (!CellVisible(ctx, &at) || !inTitles) ResetChanged(ctx, id, ctx->curWinNum);
    }
    // True when the position last showed a different cell that had contents: with 40 in the cache,
    // 52 in the row and 40 not a formatted empty cell, the old text has to go.
    const bool otherObject =
        previousCell && previous != static_cast<int32_t>(id) && previousKind != kFormattedEmpty;
    if (s.force || changed || IsSpillMarker(previous) ||
        ((isFirst || isLast) && previous != static_cast<int32_t>(id)) || otherObject)
      HandleNullCell(ctx, &rec, s.text, &kind, &font, &spillRight, isFirst, isLast, s.endCol,
                     inTitleCols, s.force, changed);
    return;
  }
  // Calculation comes before the changed flag is read again, so a value that changes here is
  // painted in this same call. The cell pointer for PaintCell is fetched only after that.
  CalcOnDisplay(ctx, id, s.pass);
  changed = changed || GetChanged(ctx, id, ctx->curWinNum);
  if (static_cast<int32_t>(id) != previous || changed || s.force)
    PaintCell(s, rec, CellPtr(ctx, id), changed);
}

}  // namespace

void DisplayLine(SSContext* ctx, SSView* view, int scrRow, uint32_t rowArrayId, int cacheBase,
                 int firstCol, int colCount, int force, int y, SSPaintPass* pass) {
  SSWindowRec* w = ctx->curWin;
  // The damage is emptied before the row is checked, so even a call that returns at once leaves an
  // empty damage record behind.
  ctx->screen.damage = SSDamage{0, 0, 0, 0, 1};
  ctx->screen.forceBleed = 0;
  if (!w || scrRow >= w->numScrRows || scrRow < 0) return;
  // The start is clamped before the end is computed, so a negative start does not shorten the run:
  // firstCol -2 with colCount 5 paints columns 0 to 4, if the window has that many.
  firstCol = std::max(firstCol, 0);
  const int endCol = std::min(firstCol + colCount, w->numScrCols);
  LineState s{ctx,      w,      pass,  scrRow,
              firstCol, endCol, force, SSypointtopix(ctx, w->scrRowHeight[scrRow]),
              {},       {},     {}};
  int32_t x = ScrColX(ctx, firstCol), width = 0;
  for (int c = firstCol; c < endCol; ++c) width += ScrColPixels(ctx, w, c);
  // While the positions are painted, appClipRect is the strip of this row, cut to restrictRect in
  // restricted mode. PaintCell clips to it.
  ctx->screen.appClipRect = SSRect{x, y, width, s.rowHeight};
  if (TestFlag(ctx, ctxflag::kRestrict))
    SSGetIntSectRect(ctx, &ctx->screen.appClipRect, &ctx->screen.restrictRect,
                     &ctx->screen.appClipRect);
  for (int c = firstCol; c < endCol; ++c) {
    PaintPosition(s, view, rowArrayId, cacheBase, c, x, y);
    x += ScrColPixels(ctx, w, c);
  }
  // On return appClipRect means something else: the area the row's painting damaged. right and
  // bottom are exclusive, so left 10 and right 60 give a width of 50.
  const SSDamage& d = ctx->screen.damage;
  ctx->screen.appClipRect =
      d.empty ? SSRect{0, 0, 0, 0} : SSRect{d.left, d.top, d.right - d.left, d.bottom - d.top};
}

}  // namespace gridwork
