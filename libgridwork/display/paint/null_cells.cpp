// Empty positions of a painted row (HandleNullCell): text that spills in
// from a neighbour is drawn, or what an earlier spill left is erased. The
// position's marker in scrCellId says which sides covered it when the pass
// began (previous): 2 from the left, 3 from the right, 4 from both.
#include <cstring>

#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "display/paint/selection_highlight.h"
#include "display/paint/text_overflow.h"
#include "display/screen_arrays.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

constexpr int kTextKind = 201;

// One side's answer of GetBleedOver.
struct Spill {
  // Zero means no text comes from this side. A side that was not asked keeps zero and so counts as
  // having none.
  int length = 0;
  char remainder[kBleedTextSize] = {};
  char whole[kBleedTextSize] = {};
  uint32_t font = 0;
  int32_t offset = 0;
  int changed = 0, alignment = 0, colour = 0, valign = 0;
};

// Direction 1 asks for text from the left, 0 for text from the right.
void Ask(SSContext* ctx, const SSPaintCell* cell, int direction, int inTitleCols, Spill* s) {
  const int column = ctx->curWin->scrColSheetCol[cell->scrCol];
  s->length =
      GetBleedOver(ctx, s->remainder, column, cell->rowArrayId, &s->font, &s->offset, s->whole,
                   inTitleCols, direction, &s->changed, &s->alignment, &s->colour, &s->valign);
}

// The record with the side's source attributes.
SSPaintCell From(const SSPaintCell* cell, const Spill& s) {
  // A copy keeps the empty position's place and box but takes font, alignment and colour from the
  // cell the text belongs to; the caller's record stays as it was.
  SSPaintCell r = *cell;
  r.font = s.font;
  r.spillKind = s.alignment;
  r.colour = s.colour;
  return r;
}

void Drawn(const Spill& s, char* text, int* kind, uint32_t* font) {
  // The caller's buffer must hold kBleedTextSize characters.
  std::strcpy(text, s.whole);
  *kind = kTextKind;
  *font = s.font;
}

}  // namespace

void HandleNullCell(SSContext* ctx, SSPaintCell* cell, char* text, int* kind, uint32_t* font,
                    int* spillRight, int isFirst, int isLast, int endCol, int inTitleCols,
                    int force, int changed) {
  SSWindowRec* w = ctx->curWin;
  const int32_t previous = cell->previous;
  const int c = cell->scrCol, r = cell->scrRow;
  const int firstCol = isFirst ? c : 0;
  // An inner position with nothing painted asks no neighbour; a forced pass just drops its
  // highlight record.
  if (!isFirst && !isLast && previous == 0) {
    if (force) {
      if (w->rgnHilite[cell->region] != 0) highlight_it(ctx, c, r, 0);
      w->rgnHilite[cell->region] = 0;
    }
    return;
  }
  Spill left, right;
  if (isFirst || previous != 0) Ask(ctx, cell, 1, inTitleCols, &left);
  if (isLast || previous != 0) Ask(ctx, cell, 0, inTitleCols, &right);
  int32_t* marker = &w->scrCellId[cell->cacheIndex];
  // With no text on either side, a spill marker gives way to the cell id and the spill is erased.
  // An earlier cell's box is cleared only if the cell is gone or changed; otherwise the box stays
  // as painted.
  if (left.length == 0 && right.length == 0) {
    if (IsSpillMarker(previous)) {
      *marker = static_cast<int32_t>(cell->cellId);
      clear_bleedover_cell(ctx, cell, firstCol, endCol);
    } else if (previous >= 5 && (cell->cellId == 0 || changed)) {
      const int32_t width = w->scrColWidth[c] * ctx->units.charWidthPx;
      const int32_t height = ScrRowPixelHeight(ctx, r);
      SSSetDamRect(ctx, cell->x, cell->y, width, height);
      if (cell->cellId == 0)
        clear_block(ctx, cell->x, cell->y, width, height);
      else
        clear_cell_area(ctx, cell->cellId, r, c, cell->x, cell->y, width, height);
    }
    if (cell->cellId == 0) *marker = 0;
    return;
  }
  *spillRight = 0;
  // Both sides covered the box and one has gone, so the box is cleared and the remaining text
  // redrawn with changed and force both 1. With previous 4, left length 0 and right length 12, the
  // marker becomes 3.
  if (previous == kSpillBoth && (left.length == 0) != (right.length == 0)) {
    *marker = left.length == 0 ? kSpillFromRight : kSpillFromLeft;
    clear_bleedover_cell(ctx, cell, firstCol, endCol);
    if (left.length != 0) {
      SSPaintCell from = From(cell, left);
      HandleRightBleedOver(ctx, &from, left.whole, left.offset, 1, 1, left.valign);
      Drawn(left, text, kind, font);
      *spillRight = 1;
    } else {
      SSPaintCell from = From(cell, right);
      HandleLeftBleedOver(ctx, &from, right.whole, right.offset, 1, 1, endCol, right.valign);
      Drawn(right, text, kind, font);
    }
    return;
  }
  // Two texts share the box, so a change on the right also makes the left one be redrawn as
  // changed.
  const bool bothChanged = left.length && right.length && previous == kSpillBoth && right.changed;
  if (bothChanged) left.changed = 1;
  const bool previousCell = previous >= 5;
  if (left.length && (isFirst || previousCell || bothChanged)) {
    SSPaintCell from = From(cell, left);
    HandleRightBleedOver(ctx, &from, left.whole, left.offset, left.changed || previousCell, force,
                         left.valign);
    Drawn(left, text, kind, font);
    *spillRight = 1;
  }
  // This is a reference, read after the left text has been drawn, so a value set during that
  // drawing counts here. The earlier returns leave it untouched.
  int& forceBleed = ctx->screen.forceBleed;
  if (right.length && (forceBleed || isLast || previousCell)) {
    SSPaintCell from = From(cell, right);
    HandleLeftBleedOver(ctx, &from, right.whole, right.offset, forceBleed || previousCell, force,
                        endCol, right.valign);
    // When both sides are drawn, the right one's text and font replace the left one's in the
    // caller's variables, while spillRight stays 1.
    Drawn(right, text, kind, font);
  }
  forceBleed = 0;
}

}  // namespace gridwork
