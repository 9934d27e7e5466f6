// The X side of text display: the seven text graphics contexts, the group draw operations,
// clipping, the pixels of a run, the one-bit stencils of patterned text, lifting and highlighting.
// The operations without X types are in text_layout.h. The widget argument is the drawable itself.
//
// The contexts are process-wide and made by wqtInitGCs for one display and depth at a time; dispTx
// makes them on its widget when none exist for the current display. Include gtest (or anything that
// uses the names None, Bool, Status) before this header.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "runtime/api.h"
#include "runtime/text_layout.h"

extern "C" {

RT_API extern GC wqTextGC;                // copy, foreground TeskPixels[1], background [0]
RT_API extern GC wqTextStencilGC;         // and, foreground 0, background all ones
RT_API extern GC wqLiftGC;                // copy, foreground and background TeskPixels[0]
RT_API extern GC wqTextCursorGC;          // xor with the pixel of black: cursor and highlighting
RT_API extern GC wqInactiveTextCursorGC;  // xor with TeskPixels[0] ^ TeskPixels[1]
RT_API extern GC PixGC;                   // depth 1: copy, foreground 1, background 0
RT_API extern GC PixClearGC;              // depth 1: copy, foreground 0, background 1

// One context on the widget's drawable (getPixmapGC: on a 1 x 1 depth-1 pixmap).
RT_API GC getGC(unsigned long widget, int function, unsigned long foreground,
                unsigned long background, unsigned long planeMask);
RT_API GC getPixmapGC(unsigned long widget, int function, unsigned long foreground,
                      unsigned long background, unsigned long planeMask);
// Clips gc to clip, to extra, or to their intersection (mils through the text's rasteriser
// context, grown by a pixel on every side); both null: nothing.
RT_API void txtSetClip(WqText* text, GC gc, const std::int32_t* clip, const std::int32_t* extra);
RT_API void wqUnSetClip(GC gc, const std::int32_t* clip);

// The group draw operations: characters first to first + count - 1 of one run from `start`
// (absolute mils, shifted by the pass's shadow offset). 1 when something was drawn.
RT_API int qDrawText(Display* display, unsigned long widget, GC gc, WqText* text, TxAttr* run,
                     int first, int count, const GEpoint* start);
RT_API int drawLetterforms(Display* display, unsigned long widget, GC gc, WqText* text, TxAttr* run,
                           int first, int count, const GEpoint* start);
// Paints the set pixels of a one-bit stencil at pixel (x, y) of the rasteriser's image with a text
// fill; the drawable is not used.
RT_API void wqtDrawText(WqText* text, unsigned long drawable, int x, int y, int height, int width,
                        Pixmap stencil, TxFill* fill);
RT_API int easy_text_fill(void* owner, TxFill* fill);
RT_API void wqtSetFgBg(Display* display, TxAttr* run, unsigned long* foreground,
                       unsigned long* background, unsigned long* planeMask);

// Packed CMYK (cyan << 24 | magenta << 16 | yellow << 8 | black).
RT_API int wqCyanComponent(std::uint32_t cmyk);
RT_API int wqMagentaComponent(std::uint32_t cmyk);
RT_API int wqYellowComponent(std::uint32_t cmyk);
RT_API int wqBlackComponent(std::uint32_t cmyk);
RT_API int isWhiteCMYK(std::uint32_t cmyk);
RT_API int isBlackCMYK(std::uint32_t cmyk);
RT_API int useForegroundColorForBlack(const TxFill* fill);

// Lifting (erasing with the lift colour, or restoring from the backing pixmap).
RT_API int needLift(const PerChar* old, const PerChar* fresh, const GEpoint* oldPoint,
                    const GEpoint* newPoint, int* moved);
RT_API void liftText(WqText* snapshot, unsigned long widget, GC gc, TxAttr* run, int first,
                     int count, const GEpoint* start);
RT_API void liftBullet(WqText* snapshot, unsigned long widget, TxAttr* run, GC gc,
                       const GEpoint* pen);
RT_API void setLiftColor(WqText* text, GC gc);
RT_API void wqHiliteRect(unsigned long drawable, WqText* text, const TxXform* xform,
                         const GEpoint* origin, int x1, int y1, int x2, int y2);

}  // extern "C"
