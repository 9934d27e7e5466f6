// Shading of screen cells and the pattern fill (screen_shading.h). The
// fill draws with the window's second context, so that the host's shared
// contexts, which its event reader uses beside the task, are never changed
// under it.
#include "display/paint/screen_shading.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

#include "display/borders/border_painting.h"
#include "display/paint/draw_attrs.h"
#include "display/paint/shade_blocks.h"
#include "host/x11.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// The fill type whose pattern is used as a tile, with its own colours. Any other pattern is a
// stipple, coloured by the foreground and background pixels.
constexpr int kColourTile = 8;

// The attributes' default flags bypass the colour entry: ss_shade_block asks for entry 1 as
// foreground and entry 0 as background. Otherwise the pixel comes from the entry's c, m, y and k
// values.
unsigned long Pixel(const SSColorEntry& e, bool useDefault, int defaultEntry) {
  if (useDefault) return TeskPixels[defaultEntry];
  unsigned long pixel = 0;
  return WqGetRealPixel(2, e.c, e.m, e.y, e.k, 255, &pixel);
}

}  // namespace

void DrawCellShades(SSContext* ctx, int firstRow, int firstCol, int rowCount, int colCount,
                    const uint8_t* colWidths, const uint16_t* rowHeights) {
  SSScreenBlock b{};
  if (!ssScreenBlock(ctx, firstRow, firstCol, rowCount, colCount, colWidths, rowHeights, &b))
    return;
  const SSWindowRec* w = ctx->curWin;
  const SSScreenUnits& u = ctx->units;
  const int32_t x0 = b.x;
  int32_t y = b.y;
  for (int r = b.firstRow; r < b.firstRow + b.rowCount; ++r) {
    // A slot is the box plus its gap, so adjoining slots touch and can be joined. Sizes are
    // indexed by absolute screen row and column, not from the start of the block.
    const int32_t height = SSypointtopix(ctx, rowHeights[r]) + u.rowGapPx;
    int32_t x = x0;
    for (int c = b.firstCol; c < b.firstCol + b.colCount; ++c) {
      const int32_t width = colWidths[c] * u.charWidthPx + u.colGapPx;
      const int16_t dex = w->scrCellBorderDex[r * w->numScrCols + c];
      // Index 0 means no border record, and the upper bound keeps an index outside the pool from
      // being followed.
      if (dex > 0 && dex < ctx->attrPools.borders.count) {
        const uint8_t* shades = BorderRecAt(ctx->attrPools, static_cast<uint16_t>(dex))->shades;
        if (shades[0] != 0) shade_cell(ctx, x, y, width, height, shades, 1);
      }
      x += width;
    }
    y += height;
  }
  // shade_cell may still hold joined blocks that are not filled yet, so they have to be flushed
  // before anything is drawn on top.
  flush_shades(ctx);
}

void ss_shade_block(SSContext* ctx, const SSDrawAttrs* attrs, const SSRect* clip, int32_t x,
                    int32_t y, int32_t width, int32_t height) {
  SSWindowRec* w = ctx->curWin;
  if (!Dpy || !w || !w->xWindow || !w->winGC || width <= 0 || height <= 0) return;
  GC gc = w->winGC;
  // Says who owns the pattern: a bitmap made here is freed at the end, while one from
  // GetPixmapFromAttrs is freed only if that call asks for it.
  int32_t mustFree = 0;
  Pixmap pattern = 0;
  if (attrs->stipple) {
    pattern = XCreateBitmapFromData(Dpy, HostWin, reinterpret_cast<const char*>(attrs->stipple),
                                    static_cast<unsigned>(attrs->stippleWidth),
                                    static_cast<unsigned>(attrs->stippleHeight));
    mustFree = 1;
  } else {
    pattern = GetPixmapFromAttrs(attrs->fillType, attrs->fillPattern, &mustFree);
  }
  // With an absolute origin, neighbouring rectangles share one pattern phase and join without a
  // seam. Otherwise the pattern starts from the rectangle's own corner: x 40 with offset 3 puts
  // the origin at 43.
  const bool absolute = (attrs->flags & drawflag::kAbsoluteOrigin) != 0;
  XSetTSOrigin(Dpy, gc, absolute ? attrs->patOffsetX : x + attrs->patOffsetX,
               absolute ? attrs->patOffsetY : y + attrs->patOffsetY);
  unsigned long fg = Pixel(attrs->fillFg, attrs->flags & drawflag::kDefaultFg, 1);
  unsigned long bg = Pixel(attrs->fillBg, attrs->flags & drawflag::kDefaultBg, 0);
  // A flagged foreground entry swaps the two colours, so the pattern's set bits are painted in the
  // fill's background colour.
  const bool firstNegative = attrs->fillFg.flag != 0;
  if (firstNegative) std::swap(fg, bg);
  XSetForeground(Dpy, gc, fg);
  XSetBackground(Dpy, gc, bg);
  if (attrs->fillType == kColourTile && pattern) {
    XSetTile(Dpy, gc, pattern);
    XSetFillStyle(Dpy, gc, FillTiled);
  } else if (pattern) {
    XSetStipple(Dpy, gc, pattern);
    // FillStippled paints only the set bits and leaves the other pixels as they are; it is chosen
    // when either colour entry is flagged. FillOpaqueStippled paints the unset bits in the
    // background colour as well.
    XSetFillStyle(Dpy, gc, firstNegative || attrs->fillBg.flag ? FillStippled : FillOpaqueStippled);
  } else {
    XSetFillStyle(Dpy, gc, FillSolid);
  }
  if (clip) {
    // Negative sizes become 0, which lets nothing through; cast to unsigned short, -1 would turn
    // into 65535 and open the clip wide.
    XRectangle r{static_cast<short>(clip->x), static_cast<short>(clip->y),
                 static_cast<unsigned short>(std::max(clip->width, 0)),
                 static_cast<unsigned short>(std::max(clip->height, 0))};
    XSetClipRectangles(Dpy, gc, 0, 0, &r, 1, Unsorted);
  } else {
    XSetClipMask(Dpy, gc, 0);
  }
  XFillRectangle(Dpy, w->xWindow, gc, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height));
  // The context belongs to the window and outlives this call, so the fill style, clip and colours
  // go back to their usual values for the next user.
  XSetFillStyle(Dpy, gc, FillSolid);
  XSetClipMask(Dpy, gc, 0);
  XSetForeground(Dpy, gc, SSFgPixel);
  XSetBackground(Dpy, gc, SSBgPixel);
  if (mustFree && pattern) XFreePixmap(Dpy, pattern);
}

void setShades(SSContext* ctx, uint32_t cellId, const uint8_t* shades) {
  ssSetCellShade(ctx, CellPtr(ctx, cellId), shades);
}

int HasBordersShadesOnScreen(SSContext*) { return 0; }
int HasBordersShadesInRng(SSContext*) { return 0; }

}  // namespace gridwork
