// An embedded document drawn as its icon: the document's kind as a label
// centred in a framed box at the host inset record's rectangle (in the
// record's units, drawn at the screen's resolution), black on white.
#include <X11/Xlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "chart_exports.h"
#include "host/insets.h"
#include "host/tasks.h"
#include "host/window_desc.h"
#include "host/x11.h"

namespace wqchart {
namespace {

// Draws the icon straight into an X drawable, after checking its inputs and scaling the rectangle
// to pixels. Record fields are read by byte offset with memcpy, so they need no alignment.
int32_t Field(const void* record, int at) {
  int32_t v = 0;
  std::memcpy(&v, static_cast<const uint8_t*>(record) + at, sizeof v);
  return v;
}

}  // namespace

// Returns 0 once drawn and 1 when refused; the refusals come before any drawing. The target points
// to the drawable's 4-byte id.
int RenderIcon(void* target, const void* record, int32_t kind, TaskId task) {
  if (Dpy == nullptr || target == nullptr || record == nullptr || kind != kIconKind) return 1;
  uint32_t id = 0;
  std::memcpy(&id, target, sizeof id);
  const auto drawable = static_cast<Drawable>(id);
  // The record's units as screen pixels.
  const double units = Field(record, WQ_INSET_UNITS_PER_INCH),
               inches = Field(record, WQ_INSET_INCHES);
  TmDcharRec screen{};
  TmDchar(nullptr, nullptr, nullptr, nullptr, &screen, -1);
  // These values are divisors or scales in px; a screen record left at its zeros is refused here.
  if (drawable == 0 || !(units > 0) || !(inches > 0) || screen.xMils <= 0 || screen.yMils <= 0)
    return 1;
  // With 1440 units per inch, inches 1 and a field of 720, mils is 500; on a screen of 1000 pixels
  // over 10000 mils that gives 50 pixels.
  const auto px = [&](int at, bool x) {
    const double mils = Field(record, at) * 1000.0 * inches / units;
    return static_cast<int>(std::lround(mils * (x ? screen.xPixels : screen.yPixels) /
                                        (x ? screen.xMils : screen.yMils)));
  };
  const int x = px(WQ_INSET_RECT, true), y = px(WQ_INSET_RECT + 4, false);
  const int w = px(WQ_INSET_RECT + 8, true), h = px(WQ_INSET_RECT + 12, false);
  if (w <= 1 || h <= 1) return 1;
  const char* label =
      task > 0 && task < WQ_MAX_TASKS && TaskInfo[task].app_type == WQ_APP_SPREADSHEET
          ? "Spreadsheet"
          : "Document";
  const int screenNo = DefaultScreen(Dpy);
  GC gc = XCreateGC(Dpy, drawable, 0, nullptr);
  XSetForeground(Dpy, gc, WhitePixel(Dpy, screenNo));
  XFillRectangle(Dpy, drawable, gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XSetForeground(Dpy, gc, BlackPixel(Dpy, screenNo));
  // X draws an outline one pixel wider and higher than its arguments, so the 1 taken off keeps the
  // frame inside the filled box.
  XDrawRectangle(Dpy, drawable, gc, x, y, static_cast<unsigned>(w - 1),
                 static_cast<unsigned>(h - 1));
  const int length = static_cast<int>(std::strlen(label));
  // Without font data the box stays unlabelled and the call still returns 0.
  if (XFontStruct* font = XQueryFont(Dpy, XGContextFromGC(gc)); font != nullptr) {
    const int tw = XTextWidth(font, label, length);
    // Y is the baseline: with h 40, ascent 11 and descent 3 it lies 24 below the top, leaving 13
    // pixels above and below the text.
    XDrawString(Dpy, drawable, gc, x + (w - tw) / 2, y + (h + font->ascent - font->descent) / 2,
                label, length);
    XFreeFontInfo(nullptr, font, 1);
  }
  XFreeGC(Dpy, gc);
  return 0;
}

}  // namespace wqchart
