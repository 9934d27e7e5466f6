// The X text wrappers (see x_text.h): one glyph-server test and one call each.
#include "runtime/x_text.h"

#include "fonts/glyph_server.h"

using wqrt::IsGlyphServerFont;

namespace {
// Sends text drawing, font and GC calls either to the glyph server or to Xlib, judged by the font
// passed in. For a glyph-server font the GC never receives a font: this helper drops GCFont from
// the mask, and wqSetFont does nothing. The drawing wrappers therefore pass the font itself to the
// glyph server. The byte-swapping helpers at the end stand apart and work on the caller's arrays
// in place.
unsigned long FontBitFor(XFontStruct* font, unsigned long mask) {
  return IsGlyphServerFont(font) ? mask & ~static_cast<unsigned long>(GCFont) : mask;
}
}  // namespace

extern "C" {

RT_API int wqDrawString(Display* display, Drawable drawable, GC gc, XFontStruct* font, int x, int y,
                        const char* chars, int count) {
  if (IsGlyphServerFont(font))
    return wqgfsDrawString(display, drawable, gc, font, x, y, chars, count);
  return XDrawString(display, drawable, gc, x, y, chars, count);
}

RT_API int wqWDrawString(Display* display, Drawable drawable, GC gc, XFontStruct* font, int x,
                         int y, const char* chars, int count) {
  if (IsGlyphServerFont(font))
    return wqgfsWDrawString(display, drawable, gc, font, x, y, chars, count);
  return XDrawString(display, drawable, gc, x, y, chars, count);
}

RT_API int wqDrawString16(Display* display, Drawable drawable, GC gc, XFontStruct* font, int x,
                          int y, const XChar2b* chars, int count) {
  if (IsGlyphServerFont(font))
    return wqgfsWDrawString(display, drawable, gc, font, x, y, chars, count);
  return XDrawString16(display, drawable, gc, x, y, chars, count);
}

RT_API XFontStruct* WQLoadQueryFont(Display* display, const char* name) {
  // Xlib dereferences the display, so null is stopped here. A font obtained this way is released
  // with WQFreeFont.
  if (display == nullptr || name == nullptr) return nullptr;
  return XLoadQueryFont(display, name);
}

RT_API int WQFreeFont(Display* display, XFontStruct* font) {
  // Tested before the display, so a glyph-server font is released even when display is null.
  if (IsGlyphServerFont(font)) return wqgfsFreeFontStruct(font);
  if (display == nullptr || font == nullptr) return 0;
  return XFreeFont(display, font);
}

RT_API int wqSetFont(Display* display, GC gc, XFontStruct* font) {
  // Returning 0 leaves the GC with whatever font it had.
  if (IsGlyphServerFont(font)) return 0;
  return XSetFont(display, gc, font->fid);
}

RT_API int wqChangeGC(Display* display, GC gc, XFontStruct* font, unsigned long valueMask,
                      XGCValues* values) {
  return XChangeGC(display, gc, FontBitFor(font, valueMask), values);
}

RT_API GC wqCreateGC(Display* display, Drawable drawable, int screen, int depth, XFontStruct* font,
                     unsigned long valueMask, XGCValues* values) {
  return WqXCreateGC(display, drawable, screen, depth, FontBitFor(font, valueMask), values);
}

// The screen and depth arguments are ignored, because XCreateGC takes both from the drawable.
RT_API GC WqXCreateGC(Display* display, Drawable drawable, int, int, unsigned long valueMask,
                      XGCValues* values) {
  return XCreateGC(display, drawable, valueMask, values);
}

// XChar2b puts the high byte first, while a little-endian 16-bit 0x1234 lies in memory as 34 12;
// the swap makes byte1 0x12 and byte2 0x34. A second call undoes the first. The count comes back
// unchanged even for null chars.
RT_API int IntelWrapChar2b(XChar2b* chars, int count) {
  for (int i = 0; chars != nullptr && i < count; ++i) {
    const unsigned char high = chars[i].byte1;
    chars[i].byte1 = chars[i].byte2;
    chars[i].byte2 = high;
  }
  return count;
}

// An item with null chars is passed over by the inner loop's own test. The result counts items,
// not characters.
RT_API int IntelWrapTextItem16(XTextItem16* items, int count) {
  for (int i = 0; items != nullptr && i < count; ++i)
    IntelWrapChar2b(items[i].chars, items[i].nchars);
  return count;
}

}  // extern "C"
