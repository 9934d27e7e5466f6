// The X text wrappers: string drawing, font loading and freeing, setting a
// font and making or changing graphics contexts, each deciding font by font
// whether the X library or the glyph font server serves it. A glyph-server
// font looks like an XFontStruct whose extension record has the number
// 0x7ffffd; such a font never reaches the X server. A null font, or one
// without an extension record, is an ordinary X font. This library has no
// glyph font server, so every font it loads is an ordinary one.
//
// The spreadsheet binds these by name from the host for its cell, edit-line
// and header text.
#pragma once

#include <X11/Xlib.h>

#include "runtime/api.h"

extern "C" {

// String drawing; the graphics context must already hold the font (wqSetFont).
// The font only decides which road the characters take. Each answers the
// drawing call's result.
RT_API int wqDrawString(Display* display, Drawable drawable, GC gc, XFontStruct* font, int x, int y,
                        const char* chars, int count);
// Characters and count passed as given to the 8-bit XDrawString.
RT_API int wqWDrawString(Display* display, Drawable drawable, GC gc, XFontStruct* font, int x,
                         int y, const char* chars, int count);
RT_API int wqDrawString16(Display* display, Drawable drawable, GC gc, XFontStruct* font, int x,
                          int y, const XChar2b* chars, int count);

// XLoadQueryFont: the font, or null.
RT_API XFontStruct* WQLoadQueryFont(Display* display, const char* name);
RT_API int WQFreeFont(Display* display, XFontStruct* font);
// REQUIRES: font is not null. No X call for a glyph-server font.
RT_API int wqSetFont(Display* display, GC gc, XFontStruct* font);
// For a glyph-server font the font bit (GCFont) leaves the mask first.
RT_API int wqChangeGC(Display* display, GC gc, XFontStruct* font, unsigned long valueMask,
                      XGCValues* values);
RT_API GC wqCreateGC(Display* display, Drawable drawable, int screen, int depth, XFontStruct* font,
                     unsigned long valueMask, XGCValues* values);
// XCreateGC; screen and depth are not used.
RT_API GC WqXCreateGC(Display* display, Drawable drawable, int screen, int depth,
                      unsigned long valueMask, XGCValues* values);

// Swaps the two bytes of each character in place (little-endian 16-bit codes to
// the high-byte-first order of XChar2b, and back). Answers count.
RT_API int IntelWrapChar2b(XChar2b* chars, int count);
// IntelWrapChar2b over the characters of each item. Answers count.
RT_API int IntelWrapTextItem16(XTextItem16* items, int count);

}  // extern "C"
