// Drawing one group of characters of a run: with the run's X font (whole pieces of the string as
// long as the font's own pixel advances agree with the laid-out positions), or as letterforms from
// the cache (put through a stencil context, then ored in the foreground). Patterned text (a run
// with a text fill) goes through one-bit stencils that the rasteriser paints with the fill.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "fonts/glyph_server.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/font_records.h"
#include "runtime/font_units.h"
#include "runtime/raster_services.h"
#include "runtime/testing/text_testing.h"
#include "runtime/text_display.h"
#include "runtime/text_geometry.h"
#include "runtime/text_letterforms.h"
#include "runtime/x_text.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// A group of characters reaches the screen through qDrawText, which uses the X font, or
// drawLetterforms, which uses prepared glyph shapes. Both trim the range, fetch colours with
// wqtSetFgBg, and carry a pen in layout units that becomes pixels only where something is placed.
// Unfilled runs are drawn straight into the widget; filled runs send each glyph as a one-bit
// stencil to wqtDrawText, which passes it to the rasteriser. The counters below are shared by all
// these calls and accumulate until reset.
TextDrawCounts gCounts;

int Pix(int mils) { return milsToPix(mils, ScreenRes); }

// A one-bit pixmap of the size, cleared; 0 when it cannot be made.
Pixmap NewStencil(Display* dpy, int w, int h) {
  const Window window = NeverMappedWindow();
  if (window == 0 || PixClearGC == nullptr || w <= 0 || h <= 0) return 0;
  const Pixmap p =
      XCreatePixmap(dpy, window, static_cast<unsigned>(w), static_cast<unsigned>(h), 1);
  // A new pixmap has undefined contents, so it must be cleared or stray bits would be painted
  // along with the glyph. The caller frees the pixmap.
  XFillRectangle(dpy, p, PixClearGC, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
  return p;
}

}  // namespace

TextDrawCounts& TextDrawCalls() { return gCounts; }
void ResetTextDrawCalls() { gCounts = TextDrawCounts{}; }

}  // namespace wqrt

using namespace wqrt;

extern "C" {

// Height comes before width in the parameters, here and in digitizeFillText; swapping them still
// compiles.
RT_API void wqtDrawText(WqText* text, unsigned long, int x, int y, int height, int width,
                        Pixmap stencil, TxFill* fill) {
  Display* dpy = CurrentDisplay();
  const WqRasterServices* services = wqtGetRasterServices();
  if (width < 1 || height < 1 || dpy == nullptr || services->digitizeFillText == nullptr) return;
  ++gCounts.stencils;
  // The stencil is read back as an image of its own, so the caller may free the pixmap as soon as
  // this returns.
  XImage* image = XGetImage(dpy, stencil, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 1, XYPixmap);
  if (image == nullptr) return;
  services->digitizeFillText(text != nullptr ? text->raster_ctx : nullptr, image, x, y, height,
                             width, fill);
  XDestroyImage(image);
}

RT_API int qDrawText(Display* dpy, unsigned long widget, GC gc, WqText* text, TxAttr* run,
                     int first, int count, const GEpoint* start) {
  ++gCounts.groups;
  // Trimming may change both first and count, so the checks and every index below rely on the
  // trimmed values. The group has been counted by then, even if nothing is left to draw.
  wqtTrimText(text, &first, &count);
  XFontStruct* font = run->screen_metrics != nullptr ? run->screen_metrics->font : nullptr;
  if (count <= 0 || dpy == nullptr || font == nullptr || gc == nullptr) return 0;
  std::vector<char> bytes(static_cast<std::size_t>(count));
  // Only the low byte of each character code reaches the X font.
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(text->chars[first + i] & 0xff);
  wqSetFont(dpy, gc, font);
  unsigned long fg = 0, bg = 0, planes = AllPlanes;
  wqtSetFgBg(dpy, run, &fg, &bg, &planes);
  const PerChar* c = text->perchars;
  // The loop adds each character's offset and spacing, including those of the first, so the first
  // one's are taken out here to avoid counting them twice.
  int mils = start->x - c[first].tdisp_x - c[first].off_x - c[first].tspace_x;
  int pen = Pix(start->x);
  const int baseline = Pix(start->y);
  if (run->text_fill == nullptr) {
    XSetState(dpy, gc, fg, bg, GXcopy, AllPlanes);
    int piece = 0, piece_x = pen;
    for (int k = 0; k < count; ++k) {
      const PerChar& r = c[first + k];
      mils += r.off_x + r.tspace_x;
      // Compares where layout wants the glyph's left edge with where the font's own advances would
      // put it. With pen 100, glyph[0] = 1 and a wanted edge of 103, delta is 2: the pending piece
      // is drawn and a new one starts at 102.
      const int delta = Pix(mils + r.box_x) - (r.glyph[0] + pen);
      if (delta != 0) {
        // When the mismatch falls on the first character of a piece, nothing is pending and only
        // the start moves.
        if (k > piece) {
          wqDrawString(dpy, widget, gc, font, piece_x, baseline, bytes.data() + piece, k - piece);
          ++gCounts.strings;
        }
        piece = k;
        piece_x = pen + delta;
      }
      mils += r.tadv_x;
      // Delta is carried into the pen, so the next character is compared with the corrected
      // position.
      pen += r.screen_advance + delta;
    }
    // The last piece is still pending when the loop ends; it holds at least one character, since
    // piece stays below count.
    wqDrawString(dpy, widget, gc, font, piece_x, baseline, bytes.data() + piece, count - piece);
    ++gCounts.strings;
    return 1;
  }
  if (PixGC == nullptr) return 0;
  for (int k = 0; k < count; ++k) {
    const PerChar& r = c[first + k];
    mils += r.off_x + r.tspace_x;
    // Characters without ink, such as a space, need no stencil but still advance the position
    // below.
    if (r.glyph[2] > 0 && r.glyph[3] > 0) {
      const Pixmap stencil = NewStencil(dpy, r.glyph[2], r.glyph[3]);
      if (stencil != 0) {
        XSetForeground(dpy, PixGC, 1);
        wqSetFont(dpy, PixGC, font);
        // The drawing origin is shifted by the negated glyph offsets so that the ink starts at the
        // stencil's corner: offsets 2 and -9 mean drawing at -2, 9.
        wqDrawString(dpy, stencil, PixGC, font, -r.glyph[0], -r.glyph[1], &bytes[k], 1);
        const int x = Pix(mils + r.tdisp_x) + Pix(r.box_x);
        const int y = Pix(start->y - c[first].tdisp_y + r.tdisp_y) + r.glyph[1];
        wqtDrawText(text, widget, x, y, r.glyph[3], r.glyph[2], stencil, run->text_fill);
        XFreePixmap(dpy, stencil);
      }
    }
    mils += r.tadv_x;
  }
  return 1;
}

// Returns 0 only when there is nothing to draw with or on; characters skipped inside the loop
// still give 1.
RT_API int drawLetterforms(Display* dpy, unsigned long widget, GC gc, WqText* text, TxAttr* run,
                           int first, int count, const GEpoint* start) {
  ++gCounts.groups;
  wqtTrimText(text, &first, &count);
  if (count <= 0 || dpy == nullptr || gc == nullptr) return 0;
  unsigned long fg = 0, bg = 0, planes = AllPlanes;
  wqtSetFgBg(dpy, run, &fg, &bg, &planes);
  XFontStruct* font = run->screen_metrics != nullptr ? run->screen_metrics->font : nullptr;
  const bool server = IsGlyphServerFont(font);
  if (!server && font != nullptr && PixGC != nullptr) wqSetFont(dpy, PixGC, font);
  const PerChar* c = text->perchars;
  // Starts before the first character's offsets and displacement, on both axes, because the loop
  // adds them again.
  GEpoint pen{start->x - c[first].off_x - c[first].tspace_x - c[first].tdisp_x,
              start->y - c[first].off_y - c[first].tspace_y - c[first].tdisp_y};
  const bool pixmaps = WqtLetterformPixmaps != 0;
  for (int k = 0; k < count; ++k) {
    PerChar& r = text->perchars[first + k];
    pen.x += r.off_x + r.tspace_x, pen.y += r.off_y + r.tspace_y;
    const GEpoint here = pen;
    // The pen moves on before any of the skips below, so a character that cannot be drawn still
    // takes up its room.
    pen.x += r.tadv_x, pen.y += r.tadv_y;
    // No glyph font server exists in this library, so server fonts have no glyph table to read.
    if (server || r.string == nullptr) continue;
    void* value = nullptr;
    WqtLetterformRequest request{run, &r};
    char* error = pixmaps ? wqGetLetterformPixmap(r.string, &request, &value)
                          : wqGetLetterformImage(r.string, &request, &value);
    if (error != nullptr) {
      // A failed letterform costs only that character; the rest of the group is still drawn.
      freeErrString(error);
      continue;
    }
    if (value == nullptr) continue;
    // Pixels are derived afresh from the layout position for each character, so rounding errors do
    // not add up along the line.
    const int x = Pix(here.x + r.box_x + r.tdisp_x), y = Pix(here.y + r.box_y + r.tdisp_y);
    const int w = Pix(r.box_w), h = Pix(r.box_h);
    ++gCounts.glyphs;
    if (run->text_fill == nullptr) {
      if (pixmaps) {
        const auto glyph = static_cast<Pixmap>(reinterpret_cast<std::uintptr_t>(value));
        XSetState(dpy, gc, fg, bg, GXcopy, planes);
        XSetFillStyle(dpy, gc, FillStippled);
        XSetStipple(dpy, gc, glyph);
        // The stipple is anchored at the glyph's corner; otherwise the pattern would tile from
        // another origin and show a shifted glyph.
        XSetTSOrigin(dpy, gc, x, y);
        XFillRectangle(dpy, widget, gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
        // The context belongs to the caller, so solid filling is restored for later drawing.
        XSetFillStyle(dpy, gc, FillSolid);
      } else {
        auto* image = static_cast<XImage*>(value);
        const auto iw = static_cast<unsigned>(image->width),
                   ih = static_cast<unsigned>(image->height);
        XPutImage(dpy, widget, wqTextStencilGC, image, 0, 0, x, y, iw, ih);
        // Oring in a foreground of 0 would change no pixel, so the second pass is left out.
        if (fg != 0) {
          XSetState(dpy, gc, fg, 0, GXor, AllPlanes);
          XPutImage(dpy, widget, gc, image, 0, 0, x, y, iw, ih);
        }
      }
      continue;
    }
    if (pixmaps) {
      wqtDrawText(text, widget, x, y, h, w,
                  static_cast<Pixmap>(reinterpret_cast<std::uintptr_t>(value)), run->text_fill);
    } else {
      auto* image = static_cast<XImage*>(value);
      // The image is first copied into a pixmap of its own size, because wqtDrawText takes a
      // pixmap; this temporary one is freed after use, unlike the letterform itself.
      const Pixmap stencil = NewStencil(dpy, image->width, image->height);
      if (stencil == 0) continue;
      XPutImage(dpy, stencil, PixGC, image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
                static_cast<unsigned>(image->height));
      wqtDrawText(text, widget, x, y, image->height, image->width, stencil, run->text_fill);
      XFreePixmap(dpy, stencil);
    }
  }
  return 1;
}

}  // extern "C"
