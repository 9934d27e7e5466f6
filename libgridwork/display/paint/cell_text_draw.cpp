// Drawing cell texts (cell_text_draw.h). The image text path builds a text
// object for each call and lets it display itself on the target's drawable;
// a display error of the text object is traced and the drawing goes on with
// the next call.
#include "display/paint/cell_text_draw.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "display/paint/cell_text_measure.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/text_extent.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/x11.h"
#include "model/attr_pool.h"
#include "model/formats/colour_table.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "runtime/font_cache.h"
#include "runtime/ge_records.h"
#include "runtime/text_display.h"
#include "runtime/text_layout.h"
#include "runtime/wq_text.h"
#include "runtime/x_text.h"

namespace gridwork {
namespace {

// For this index no colour is looked up: SSDrawText16 leaves the context's colours as they are,
// and the packed ink is plain black.
constexpr int kDefaultForeground = 253;
// Bits of the ruling argument of drawImgText. The text object takes one underline kind, so single
// wins when both underline bits are set: ruling 3 gives kind 1, and ruling 6 gives kind 2 with the
// strike.
constexpr int kRuleSingle = 1 << 0;
constexpr int kRuleDouble = 1 << 1;
constexpr int kRuleStrike = 1 << 2;

struct Baseline {
  int32_t x, y;
};

// Where a text of the measures starts and where its baseline lies in the box.
Baseline Place(int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight, int hAlign, int vAlign,
               int32_t width, int32_t ascent, int32_t descent, int32_t height) {
  // The result is a baseline, not a top edge, and starts out bottom-aligned. For y 10, box height
  // 20, ascent 9, descent 3 and height 12, bottom gives 27, top 19 and centre 19 + 4 = 23. A text
  // as tall as the box or taller keeps the bottom value, so what does not fit sticks out at the
  // top.
  Baseline b{x, y + boxHeight - descent};
  if (height < boxHeight && vAlign == 1) b.y = y + ascent;
  if (height < boxHeight && vAlign == 2) b.y = y + ascent + (boxHeight - height) / 2;
  // A text as wide as the box or wider stays at the left edge whatever its alignment. In a box of
  // 50, a text of 30 moves by 20 for right and by 10 for centre.
  if (width < boxWidth) {
    if (hAlign == 2) b.x += boxWidth - width;
    if (hAlign == 1) b.x += (boxWidth - width) / 2;
  }
  return b;
}

// y is the baseline. Kind 1 draws one line just below it; kind 2 draws at y and y + 2, leaving one
// pixel row free between them. XDrawLine includes both end points, hence the width less one. The
// line attributes set on the shared context stay set afterwards.
void Underline(SSContext* ctx, int kind, int32_t x, int32_t y, int32_t width) {
  GC gc = ctx->screen.dspGC;
  if (!Dpy || !gc || width <= 0 || (kind != 1 && kind != 2)) return;
  XSetLineAttributes(Dpy, gc, 0, LineSolid, CapButt, JoinBevel);
  const Window win = ctx->curWin->xWindow;
  if (kind == 1) {
    XDrawLine(Dpy, win, gc, x, y + 1, x + width - 1, y + 1);
    return;
  }
  XDrawLine(Dpy, win, gc, x, y, x + width - 1, y);
  XDrawLine(Dpy, win, gc, x, y + 2, x + width - 1, y + 2);
}

// The text object's run attributes of one call.
struct TextRun {
  // Each value put into attrs goes together with its bit in mask, which is what tells the text
  // object that the value is given.
  WqTextAttr attrs{};
  uint32_t mask = 0;
};

// Size and colour are left to the caller, who must add their mask bits too. The family keeps the
// caller's pointer, so the face name must outlive the run.
TextRun RunOf(const char* face, int bold, int italic, int underline, bool struck) {
  TextRun r;
  r.attrs.family = const_cast<char*>(face);
  r.attrs.weight = bold;
  r.attrs.slant = italic;
  r.attrs.underline = underline;
  r.mask = kMaskFamily | kMaskWeight | kMaskSlant | kMaskUnderline;
  if (struck) {
    r.attrs.flags |= kAttrStruck;
    r.mask |= kMaskStruck;
  }
  return r;
}

// Inserts the text whole, or run by run with the underline only under
// words.
void InsertText(WqText* t, const char* text, TextRun& run, bool wordsOnly) {
  const size_t n = std::strlen(text);
  std::vector<TXStr> chars(n);
  // Going through unsigned char keeps bytes from 128 up from being sign-extended.
  for (size_t i = 0; i < n; ++i) chars[i] = static_cast<unsigned char>(text[i]);
  if (n == 0) return;
  insChars(t, chars.data(), 0, static_cast<int>(n));
  if (!wordsOnly || run.attrs.underline == 0) return;
  const int underline = run.attrs.underline;
  // Walks alternating runs of blanks and non-blanks. "ab  cd" gives the runs (0, 2), (2, 2) and
  // (4, 2), of which the middle one loses its underline. The character at i always matches its own
  // kind, so each run is at least one long and the loop moves on.
  for (size_t i = 0; i < n;) {
    const bool blank = std::isspace(static_cast<unsigned char>(text[i])) != 0;
    size_t j = i;
    while (j < n && (std::isspace(static_cast<unsigned char>(text[j])) != 0) == blank) ++j;
    run.attrs.underline = blank ? 0 : underline;
    // Only the underline bit is passed, so the face, size and colour set as defaults stay as they
    // are on the run.
    setTextAttrs(t, &run.attrs, kMaskUnderline, static_cast<int>(i), static_cast<int>(j - i));
    i = j;
  }
  // run belongs to the caller, so the kind it came with is put back after the last run.
  run.attrs.underline = underline;
}

void Display(unsigned long target, WqText* t, const SSRect* clip) {
  int32_t rect[4];
  // The clip is in mils already. Without conversion the context is not used, which is why null can
  // be passed for it.
  if (clip) SSRectToR32Rect(nullptr, clip, rect, 0);
  if (char* error = dispTx(target, t, clip ? rect : nullptr)) {
    if (WQTrace) WQTracer("%s: %s\n", "drawing text", error);
    freeErrString(error);
  }
}

void DrawObject(unsigned long target, const char* text, TextRun& run, int32_t x, int32_t y,
                bool wordsOnly, const SSRect* clip) {
  WqText t{};
  // The defaults go in before the characters, so that InsertText has only the underline to change
  // afterwards.
  setDefaultTextAttrs(&t, &run.attrs, run.mask);
  const GEpoint at{x, y};
  setPos(&t, &at);
  InsertText(&t, text, run, wordsOnly);
  Display(target, &t, clip);
  dwqtext(&t);
}

// The text runtime draws on a drawable: the print target's, else the
// current window's.
unsigned long Target(SSContext* ctx) {
  // An open print target wins over the window even when there is a current window. With neither,
  // the result is 0.
  if (ctx->print.drawHandle) return reinterpret_cast<unsigned long>(ctx->print.drawHandle);
  const SSWindowRec* w = ctx->curWin;
  return w ? w->xWindow : 0;
}

}  // namespace

int SSDrawText16(SSContext* ctx, const char* text, int32_t x, int32_t y, int32_t width,
                 int32_t height, int hAlign, int vAlign, uint32_t font, int colour) {
  const SSFontRec rec{font};
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  const bool screenFonts = ssStandardPtSize(ctx, &rec) != 0;
  XFontStruct* xfont = nullptr;
  int32_t textWidth = 0, ascent = 0, descent = 0, textHeight = 0;
  if (screenFonts) {
    if (!getFontPtr(ctx, &rec, &xfont)) return 0;
    textWidth = SSTxExtent16(ctx, xfont, text, length, &ascent, &descent);
    // The font's own ascent and descent replace those of the measured text, so that the baseline
    // does not shift with the characters a cell happens to hold.
    ascent = xfont->ascent;
    descent = xfont->descent;
    textHeight = ascent + descent;
  } else {
    // The box is in pixels, so the mils of the image measures are converted before Place compares
    // the two.
    textWidth = SSxmiltopix(ctx, SSImgTextWidth(ctx, &rec, text, length));
    int32_t a = 0, d = 0;
    textHeight = SSymiltopix(ctx, SSImgTextHeight(ctx, &rec, &a, &d));
    ascent = SSymiltopix(ctx, a);
    descent = SSymiltopix(ctx, d);
  }
  // Leaves before any colour or clip has been changed, so there is nothing to undo.
  if (textWidth == 0) return 0;
  const Baseline at =
      Place(x, y, width, height, hAlign, vAlign, textWidth, ascent, descent, textHeight);
  bool coloured = false;
  if (colour != kDefaultForeground) {
    const unsigned long pixel = SSGetFgPixel(ctx, colour);
    // The context is touched only when the pixel really differs; coloured remembers that, so that
    // the reset at the end matches.
    if (pixel != SSFgPixel) {
      SSSetColors(ctx, pixel, SSBgPixel);
      coloured = true;
    }
  }
  if (screenFonts) {
    if (Dpy && ctx->screen.dspGC) {
      SSSetGCFont(ctx, xfont, ctx->screen.dspGC);
      wqDrawString(Dpy, w->xWindow, ctx->screen.dspGC, xfont, at.x, at.y, text, length);
    }
  } else {
    setZoomClip(ctx);
    // The face comes back with the zoomed size, so the draw below passes 100 percent; passing the
    // zoom would scale twice. At 150 percent a 10 point font arrives here as 15. The underline is
    // passed as 0 because Underline draws it for both paths.
    const SSTextFace face = ssTextFace(ctx, font, true);
    drawZoomedImgText(ctx, text, 100, SSxpixtomil(ctx, at.x), SSypixtomil(ctx, at.y), face.name,
                      face.size, face.bold, face.italic, 0, 0, nullptr, 0, colour, 0);
    resetZoomClip(ctx);
  }
  // Drawn before the colours are reset, since it uses the same context as the screen font text.
  Underline(ctx, static_cast<int>(FontUline(font)), at.x, at.y, textWidth);
  if (coloured) SSResetColors(ctx);
  return 1;
}

void drawImgText(SSContext* ctx, const char* text, int hScale, int vScale, int32_t x, int32_t y,
                 const char* face, int pointSize, int bold, int italic, int colour, int ruling,
                 int wordsOnly, const SSRect* clip) {
  const int underline = (ruling & kRuleSingle) ? 1 : (ruling & kRuleDouble) ? 2 : 0;
  TextRun run = RunOf(face, bold, italic, underline, (ruling & kRuleStrike) != 0);
  run.attrs.fg = SSPackedCMYKFromColorIndex(ctx, colour);
  run.mask |= kMaskFg | kMaskSize;
  if (hScale == vScale) {
    // The object's size counts 10000 to the point: 12 points at 50 percent give 60000, which is 6
    // points.
    run.attrs.size = pointSize * hScale * 100;
  } else {
    // With unequal scales the size stays unscaled and each direction gets its own factor in
    // hundredths of a percent, so 50 percent becomes 5000.
    run.attrs.size = pointSize * 10000;
    run.attrs.x_scale = hScale * 100;
    run.attrs.y_scale = vScale * 100;
    run.mask |= kMaskXScale | kMaskYScale;
  }
  DrawObject(Target(ctx), text, run, x, y, wordsOnly != 0, clip);
}

void SSDrawImgText(SSContext* ctx, uint32_t font, int hScale, int vScale, const char* text,
                   int32_t x, int32_t y, int colour, const SSRect* clip) {
  // The unzoomed size is taken because hScale and vScale do all the scaling here.
  const SSTextFace face = ssTextFace(ctx, font, false);
  const int kind = static_cast<int>(FontUline(font));
  const int ruling = kind == 1 ? kRuleSingle : kind == 2 ? kRuleDouble : 0;
  drawImgText(ctx, text, hScale, vScale, x, y, face.name, face.size, face.bold, face.italic, colour,
              ruling, 0, clip);
}

void drawZoomedImgText(SSContext* ctx, const char* text, int zoom, int32_t x, int32_t y,
                       const char* face, int pointSize, int bold, int italic, int underline,
                       int wordsOnly, const SSRect* clip, Drawable drawable, int colour,
                       unsigned long pixel) {
  TextRun run = RunOf(face, bold, italic, underline, false);
  // Same unit as in drawImgText: 150 percent of 10 points gives 150000, which is 15 points.
  run.attrs.size = zoom * pointSize * 100;
  run.mask |= kMaskSize;
  // The caller holds a pixel rather than a colour index, so the pixel overrides and no ink is
  // packed.
  if (colour == -1) {
    run.attrs.override_pixel = static_cast<uint32_t>(pixel);
    run.attrs.flags |= kAttrOverrideGiven;
    run.mask |= kMaskOverride;
  } else {
    run.attrs.fg = SSPackedCMYKFromColorIndex(ctx, colour);
    run.mask |= kMaskFg;
  }
  // The caller's drawable stands in for the target's for this call.
  DrawObject(drawable != 0 ? drawable : Target(ctx), text, run, x, y, wordsOnly != 0, clip);
}

// The text runtime draws through contexts of its own, made on the first
// drawable it meets; they are made here first so that the first text is
// clipped too. Under region clipping the window's clip is the region that
// SSSetGCClip built from its rectangle and the work region.
void setZoomClip(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!Dpy || !w || !WinFlag(w, SSWinFlag::kContextClip)) return;
  wqtInitGCs(Target(ctx));
  if (!wqTextGC || !wqTextStencilGC) return;
  const bool region = WinFlag(w, SSWinFlag::kRegionClip) &&
                      !TestFlag(ctx, ctxflag::kRgnClipSuspended) && w->scratchRgn;
  for (GC gc : {wqTextGC, wqTextStencilGC}) {
    if (region) {
      XSetRegion(Dpy, gc, w->scratchRgn);
      continue;
    }
    // A negative width or height would wrap to a huge unsigned value, -1 to 65535, and open the
    // clip; raised to 0, it shuts everything out.
    XRectangle r{w->clipRect[0], w->clipRect[1],
                 static_cast<unsigned short>(std::max<int16_t>(w->clipRect[2], 0)),
                 static_cast<unsigned short>(std::max<int16_t>(w->clipRect[3], 0))};
    XSetClipRectangles(Dpy, gc, 0, 0, &r, 1, Unsorted);
  }
}

// Clearing the mask takes off a region and a rectangle alike. Missing contexts are skipped, so
// this may follow a setZoomClip that returned early.
void resetZoomClip(SSContext*) {
  if (!Dpy) return;
  for (GC gc : {wqTextGC, wqTextStencilGC})
    if (gc) XSetClipMask(Dpy, gc, None);
}

void backUpTextGCColor(SSContext*, unsigned long* foreground, unsigned long* background) {
  XGCValues v{};
  if (Dpy && wqTextGC) XGetGCValues(Dpy, wqTextGC, GCForeground | GCBackground, &v);
  if (foreground) *foreground = v.foreground;
  if (background) *background = v.background;
}

void copyOrRestoreTextGCColor(SSContext*, unsigned long foreground, unsigned long background) {
  if (!Dpy || !wqTextGC) return;
  XGCValues v{};
  v.foreground = foreground;
  v.background = background;
  wqChangeGC(Dpy, wqTextGC, nullptr, GCForeground | GCBackground, &v);
}

uint32_t SSPackedCMYKFromColorIndex(SSContext* ctx, int colour) {
  const SSColorEntry* e = colour == kDefaultForeground ? nullptr : SSGetColorFromIndex(ctx, colour);
  // 255 is full black with the other three inks at 0. An entry with only magenta and yellow at 255
  // would pack to 0x00FFFF00.
  if (!e) return 255;
  return static_cast<uint32_t>(e->c) << 24 | static_cast<uint32_t>(e->m) << 16 |
         static_cast<uint32_t>(e->y) << 8 | e->k;
}

void SSRectToR32Rect(SSContext* ctx, const SSRect* rect, int32_t out[4], int convert) {
  out[0] = convert ? SSxpixtomil(ctx, rect->x) : rect->x;
  out[1] = convert ? SSypixtomil(ctx, rect->y) : rect->y;
  out[2] = convert ? SSxpixtomil(ctx, rect->width) : rect->width;
  out[3] = convert ? SSypixtomil(ctx, rect->height) : rect->height;
}

}  // namespace gridwork

extern "C" void ssDrawButtonImgText(void* context, Drawable drawable, const char* text, int zoom,
                                    int x, int y, const char* face, int pointSize, int bold,
                                    int italic, unsigned long pixel, int, int underline,
                                    int wordsOnly, const XRectangle* clip) {
  using namespace gridwork;
  auto* ctx = static_cast<SSContext*>(context);
  if (!ctx || !text) return;
  SSRect mils{};
  if (clip) {
    const SSRect r{clip->x, clip->y, clip->width, clip->height};
    int32_t out[4];
    SSRectToR32Rect(ctx, &r, out, 1);
    mils = SSRect{out[0], out[1], out[2], out[3]};
  }
  // Positions are only converted from pixels to mils; zoom scales the letters, not the place.
  // Colour -1 makes the given pixel count.
  drawZoomedImgText(ctx, text, zoom, SSxpixtomil(ctx, x), SSypixtomil(ctx, y), face, pointSize,
                    bold, italic, underline, wordsOnly, clip ? &mils : nullptr, drawable, -1,
                    pixel);
}
