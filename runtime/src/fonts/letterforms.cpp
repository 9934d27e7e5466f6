// The "Letterforms" cache's values: one-bit glyph images (or pixmaps, when the
// font map asks for LetterformPixmaps) keyed by font record, character, screen
// size and pixel transform, and their accessors.
#include <X11/Xutil.h>

#include <cstdint>

#include "fonts/item_functions.h"
#include "runtime/display_globals.h"
#include "runtime/font_metrics.h"
#include "runtime/font_records.h"
#include "runtime/font_units.h"
#include "runtime/text_display.h"
#include "runtime/text_letterforms.h"

extern "C" {

// Renders the character of the request's record with the X font on PixGC (set by the drawing of
// letterforms), resamples it through the record's pixel transform and keeps the image, or a pixmap
// of it. A rendering that cannot be made is kept as an empty letterform: the cache reports it
// missing without rendering again, and the character is drawn without a glyph.
int getLetterform(const char*, void** value, int* size, void* argument) {
  *value = nullptr;
  *size = 0;
  const auto* request = static_cast<const WqtLetterformRequest*>(argument);
  const PerChar* r = request != nullptr ? request->record : nullptr;
  Display* dpy = wqrt::CurrentDisplay();
  const Window window = wqrt::NeverMappedWindow();
  if (r == nullptr || dpy == nullptr || window == 0 || PixGC == nullptr || PixClearGC == nullptr)
    return 1;
  const int w = r->glyph[2], h = r->glyph[3];
  if (w <= 0 || h <= 0 || r->box_w > 50000 || r->box_h > 50000 ||
      milsToPix(r->box_w, ScreenRes) == 0 || milsToPix(r->box_h, ScreenRes) == 0)
    return 1;
  const Pixmap stencil =
      XCreatePixmap(dpy, window, static_cast<unsigned>(w), static_cast<unsigned>(h), 1);
  XFillRectangle(dpy, stencil, PixClearGC, 0, 0, static_cast<unsigned>(w),
                 static_cast<unsigned>(h));
  XChar2b c{static_cast<unsigned char>(r->code >> 8), static_cast<unsigned char>(r->code & 0xff)};
  XDrawString16(dpy, stencil, PixGC, -r->glyph[0], -r->glyph[1], &c, 1);
  XImage* image = XGetImage(dpy, stencil, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            1, XYPixmap);
  XFreePixmap(dpy, stencil);
  if (image == nullptr) return 1;
  XImage* letterform = scaleLetterform(image, 0, 0, w, h, r);
  XDestroyImage(image);
  if (letterform == nullptr) return 1;
  letterform->format = XYBitmap;
  const int bytes = letterform->height * letterform->bytes_per_line + 88;
  if (WqtLetterformPixmaps == 0) {
    *value = letterform;
    *size = bytes;
    return 1;
  }
  const auto lw = static_cast<unsigned>(letterform->width);
  const auto lh = static_cast<unsigned>(letterform->height);
  const Pixmap pixmap = XCreatePixmap(dpy, window, lw, lh, 1);
  XFillRectangle(dpy, pixmap, PixClearGC, 0, 0, lw, lh);
  XPutImage(dpy, pixmap, PixGC, letterform, 0, 0, 0, 0, lw, lh);
  XDestroyImage(letterform);
  *value = reinterpret_cast<void*>(static_cast<uintptr_t>(pixmap));
  *size = bytes;
  return 1;
}

int copyLetterform(const char*, void**, int*, void*) { return 0; }

void freeLetterform(void** value) {
  if (*value == nullptr) return;
  if (WqtLetterformPixmaps != 0) {
    if (Display* display = wqrt::CurrentDisplay())
      XFreePixmap(display, static_cast<Pixmap>(reinterpret_cast<uintptr_t>(*value)));
  } else {
    XDestroyImage(static_cast<XImage*>(*value));  // frees the image's data too
  }
  *value = nullptr;
}

static char* GetLetterformValue(const char* name, void* argument, void** value) {
  int size = 0;
  if (getItem(kCacheFetch, kLetterformsCache, name, value, &size, argument)) return nullptr;
  *value = nullptr;
  return getErrString("Could not find letterform named", name);
}

RT_API char* wqGetLetterformImage(const char* name, void* argument, void** value) {
  return GetLetterformValue(name, argument, value);
}

RT_API char* wqGetLetterformPixmap(const char* name, void* argument, void** value) {
  return GetLetterformValue(name, argument, value);
}

}  // extern "C"
