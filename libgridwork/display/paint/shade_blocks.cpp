// Shading blocks and the screen fill (shade_blocks.h).
#include "display/paint/shade_blocks.h"

#include "display/paint/draw_attrs.h"
#include "display/paint/draw_surface.h"
#include "display/paint/screen_shading.h"
#include "host/x11.h"
#include "model/attr_accessors.h"
#include "model/formats/colour_table.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/print_state.h"

namespace gridwork {
namespace {

// Gathers shaded cells into larger rectangles and fills them on the screen or the page. shade_cell
// grows the current block rightwards, then joins it to the block above or takes that block's
// place; whatever leaves the pending pair goes through Fill to shade_block, which picks the screen
// or the printed form. Both forms set up the one shared drawAttrs record through SetFillAttrs and
// take the fill flag and line width back afterwards. A queued cell may stay pending until
// flush_shades runs, so a pass that queues cells must end with it.
constexpr int kStipplePattern = 2;
constexpr int kDefaultForeground = 253;
constexpr int kDefaultBackground = 254;

bool Empty(const SSShadeBlock* b) { return b->x == -1; }
void MakeEmpty(SSShadeBlock* b) { b->x = -1; }

bool SameShading(const SSShadeBlock* a, const SSShadeBlock* b) {
  return a->pattern == b->pattern && a->foreground == b->foreground &&
         a->background == b->background;
}

void Fill(SSContext* ctx, const SSShadeBlock* b) {
  if (!Empty(b))
    shade_block(ctx, b->x, b->width, b->y, b->height, b->pattern, b->foreground, b->background);
}

// A colour index into one of the fill colours, or the default's flag.
void SetColour(SSContext* ctx, SSColorEntry* entry, int index, int defaultIndex, uint32_t flag) {
  // The default index, and an index for which the lookup gives nothing, set the flag and leave the
  // old colour in the entry: foreground 253 only raises kDefaultFg. A real colour has to clear the
  // flag, which may still be set from an earlier fill.
  SSDrawAttrs& a = ctx->print.drawAttrs;
  const SSColorEntry* e = index == defaultIndex ? nullptr : SSGetColorFromIndex(ctx, index);
  if (e) {
    *entry = *e;
    a.flags &= ~flag;
  } else {
    a.flags |= flag;
  }
}

}  // namespace

void shade_cell(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                const uint8_t* shades, int queue) {
  SSShadeBlock cell{x, y, width, height, shades[0], shades[1], shades[2]};
  // An immediate fill passes the pending blocks by, so it can be drawn before cells that were
  // queued earlier.
  if (!queue) {
    Fill(ctx, &cell);
    return;
  }
  SSPrintState& p = ctx->print;
  // Two turns at most: a cell that cannot join retires the current block, and the second turn
  // finds curShade empty. With cells 10 wide and 5 high, the row at y 0 from x 0 to 20 becomes one
  // 20 by 5 block; the first cell at y 5 moves it to backShade, and when that row is complete the
  // first cell at y 10 joins it below, giving 20 by 10.
  for (;;) {
    SSShadeBlock* cur = p.curShade;
    SSShadeBlock* back = p.backShade;
    if (Empty(cur)) {
      *cur = cell;
      return;
    }
    if (SameShading(cur, &cell) && cell.y == cur->y && cell.height == cur->height &&
        cell.x == cur->x + cur->width) {
      cur->width += cell.width;
      return;
    }
    if (!Empty(back) && SameShading(back, cur) && cur->x == back->x && cur->width == back->width &&
        cur->y == back->y + back->height) {
      back->height += cur->height;
    } else {
      // The older block is filled and its storage reused: the two pointers change places, so they
      // must point to different blocks.
      Fill(ctx, back);
      p.curShade = back;
      p.backShade = cur;
    }
    MakeEmpty(p.curShade);
  }
}

void flush_shades(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  SSShadeBlock joined{};
  // merge_shade_blocks does not look for the empty mark, so both blocks are tested before it
  // compares them.
  if (!Empty(p.backShade) && !Empty(p.curShade) &&
      merge_shade_blocks(ctx, p.backShade, p.curShade, &joined)) {
    Fill(ctx, &joined);
  } else {
    Fill(ctx, p.backShade);
    Fill(ctx, p.curShade);
  }
  MakeEmpty(p.backShade);
  MakeEmpty(p.curShade);
}

int merge_shade_blocks(SSContext*, const SSShadeBlock* upper, const SSShadeBlock* lower,
                       SSShadeBlock* out) {
  if (lower->x != upper->x || lower->width != upper->width ||
      lower->y != upper->y + upper->height || lower->y < upper->y || !SameShading(upper, lower))
    return 0;
  *out = *upper;
  out->height += lower->height;
  return 1;
}

namespace {

// The fill of one shaded block, on screen and on the page alike: colours,
// pattern or the 16 x 16 stipple given, no dashes and no outline.
void SetFillAttrs(SSContext* ctx, SSDrawAttrs& a, int pattern, int foreground, int background,
                  const uint8_t* stipple) {
  // SetColour writes its flags to ctx->print.drawAttrs, so a has to be that same record, as it is
  // in both callers.
  SetColour(ctx, &a.fillFg, foreground, kDefaultForeground, drawflag::kDefaultFg);
  SetColour(ctx, &a.fillBg, background, kDefaultBackground, drawflag::kDefaultBg);
  a.dashStyle = 0;
  a.flags |= drawflag::kFill;
  a.styleWord = 3;
  if (pattern == kStipplePattern) {
    a.fillType = 1;
    a.fillPattern = 0;
    a.stipple = stipple;
    a.stippleWidth = a.stippleHeight = 16;
  } else {
    a.fillType = ssFillTypeForTm(ctx, pattern);
    a.fillPattern = ssFillPatternForTm(ctx, pattern);
    a.stipple = nullptr;
  }
  a.fillKind = 1;
  a.fillWords[0] = 1;
  a.fillWords[1] = a.fillWords[2] = 0;
  a.flags |= drawflag::kAbsoluteOrigin;
  a.lineWidth = 0;
  a.flags &= ~drawflag::kOutline;
}

}  // namespace

void shade_block(SSContext* ctx, int32_t x, int32_t width, int32_t y, int32_t height, int pattern,
                 int foreground, int background) {
  const SSPrintState& p = ctx->print;
  if (p.printing || (p.previewActive && p.previewDrawing)) {
    printPreviewShadeBlock(ctx, x, width, y, height, pattern, foreground, background);
    return;
  }
  SSDrawAttrs& a = ctx->print.drawAttrs;
  SetFillAttrs(ctx, a, pattern, foreground, background, scn_cellshade_bits);
  getFillOffsets(ctx, pattern, &a.patOffsetX, &a.patOffsetY);
  // The window's clip rectangle, kept in pixels: the screen fill works in
  // pixels.
  const SSWindowRec* w = ctx->curWin;
  SSRect clip{};
  const bool clipped = w && WinFlag(w, SSWinFlag::kContextClip);
  if (clipped) clip = SSRect{w->clipRect[0], w->clipRect[1], w->clipRect[2], w->clipRect[3]};
  ss_shade_block(ctx, &a, clipped ? &clip : nullptr, x, y, width, height);
  // The record outlives this call, so the fill flag and the zero line width must not stay behind
  // for the next drawing.
  a.flags &= ~drawflag::kFill;
  a.lineWidth = ctx->print.gridLineWidth;
}

void printPreviewShadeBlock(SSContext* ctx, int32_t x, int32_t width, int32_t y, int32_t height,
                            int pattern, int foreground, int background) {
  SSPrintState& p = ctx->print;
  SSDrawAttrs& a = p.drawAttrs;
  if (p.drawFlags & prtdraw::kMonochrome) {
    foreground = SS_GET_DEF_COLOR(ctx);
    background = SS_GET_DEF_BG_COLOR(ctx);
  }
  SetFillAttrs(ctx, a, pattern, foreground, background, prt_cellshade_bits);
  a.patOffsetX = a.patOffsetY = 0;
  // The bottom lies one mil lower than the width's rule would put it.
  const int32_t left = SSPrtMapX(ctx, x), right = SSPrtMapX(ctx, x + width - 1);
  const int32_t top = SSPrtMapY(ctx, y), bottom = SSPrtMapY(ctx, y + height);
  const TmPoint corners[5] = {
      {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  const TmPolyDesc polygon{5, 0, corners, 0};
  // A clip that is already set stays in force and is not reset at the end; only a clip made here
  // is taken off here.
  const bool own = (p.drawFlags & prtdraw::kClipSet) == 0;
  if (own) SSPrtSetClipWithXY(ctx, left, top, right, bottom);
  SSPolyLine(p.drawHandle, 1, &a, &polygon, &p.clipRect);
  a.flags &= ~drawflag::kFill;
  a.lineWidth = p.gridLineWidth;
  if (own) SSPrtResetClip(ctx);
}

void getFillOffsets(SSContext* ctx, int pattern, int32_t* x, int32_t* y) {
  int32_t width = 16, height = 16;
  if (pattern != kStipplePattern)
    WqGetPatDimensions(ssFillTypeForTm(ctx, pattern), ssFillPatternForTm(ctx, pattern), &width,
                       &height);
  const SSWindowRec* w = ctx->curWin;
  const auto offset = [](int32_t position, int32_t size) {
    if (size <= 0) return 0;
    // The remainder takes the sign of the position: -5 with size 16 gives -5, which becomes 11, so
    // the offset stays within 0 to 15. The test above keeps a size of 0 from being a divisor.
    const int32_t r = position % size;
    return r < 0 ? r + size : r;
  };
  *x = w ? offset(w->origin.docX, width) : 0;
  *y = w ? offset(w->origin.docY, height) : 0;
}

}  // namespace gridwork
