// An embedded document drawn as its icon: the document's kind as a label
// centred in a framed box at the record's rectangle, in black on white.
#include <X11/Xlib.h>

#include <cstdint>
#include <cstring>

#include "chart_exports.h"
#include "host/x11.h"

namespace wqchart {

int RenderIcon(void* target, const chartrec::IconRecord* record, int32_t mode) {
  if (Dpy == nullptr || target == nullptr || record == nullptr || mode != chartrec::kIconMode)
    return 1;
  uint32_t id = 0;
  std::memcpy(&id, target, sizeof id);
  const auto drawable = static_cast<Drawable>(id);
  if (drawable == 0 || record->width <= 1 || record->height <= 1) return 1;
  const int screen = DefaultScreen(Dpy);
  GC gc = XCreateGC(Dpy, drawable, 0, nullptr);
  XSetForeground(Dpy, gc, WhitePixel(Dpy, screen));
  XFillRectangle(Dpy, drawable, gc, record->x, record->y, static_cast<unsigned>(record->width),
                 static_cast<unsigned>(record->height));
  XSetForeground(Dpy, gc, BlackPixel(Dpy, screen));
  XDrawRectangle(Dpy, drawable, gc, record->x, record->y, static_cast<unsigned>(record->width - 1),
                 static_cast<unsigned>(record->height - 1));
  char label[sizeof record->kind + 1] = {};
  std::memcpy(label, record->kind, sizeof record->kind);
  const int length = static_cast<int>(std::strlen(label));
  if (XFontStruct* font = XQueryFont(Dpy, XGContextFromGC(gc)); font != nullptr && length > 0) {
    const int w = XTextWidth(font, label, length);
    const int x = record->x + (record->width - w) / 2;
    const int y = record->y + (record->height + font->ascent - font->descent) / 2;
    XDrawString(Dpy, drawable, gc, x, y, label, length);
    XFreeFontInfo(nullptr, font, 0);
  }
  XFreeGC(Dpy, gc);
  return 0;
}

}  // namespace wqchart
