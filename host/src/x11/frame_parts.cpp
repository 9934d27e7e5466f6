// The parts of a window's frame the host draws and keeps: the two scroll
// bars (arrows, trough, thumb on the 0..32767 scale), the status line, the
// sheet-tab strip area, the edit and header windows a module shows in the
// window, and the application clip.
#include <X11/Xlib.h>

#include <cstring>

#include "../internal/host_status.h"
#include "../modules/module_exports.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

// Least thumb length in pixels, so a very small bar.size still leaves something to see; a trough
// shorter than this is filled by the thumb.
constexpr int kMinThumb = 8;

// Fits a triangle into the square of side s at (x, y), its points a quarter of s in from the
// edges. With s 16 at (0, 0), the up arrow has its tip at (8, 4) and its base from (4, 12) to (12,
// 12).
void DrawArrow(Display* d, Window win, int x, int y, int s, int direction) {
  // direction: 0 up, 1 down, 2 left, 3 right.
  XPoint p[3];
  const int m = s / 2, q = s / 4;
  switch (direction) {
    case 0:
      p[0] = {short(x + m), short(y + q)}, p[1] = {short(x + q), short(y + s - q)},
      p[2] = {short(x + s - q), short(y + s - q)};
      break;
    case 1:
      p[0] = {short(x + m), short(y + s - q)}, p[1] = {short(x + q), short(y + q)},
      p[2] = {short(x + s - q), short(y + q)};
      break;
    case 2:
      p[0] = {short(x + q), short(y + m)}, p[1] = {short(x + s - q), short(y + q)},
      p[2] = {short(x + s - q), short(y + s - q)};
      break;
    default:
      p[0] = {short(x + s - q), short(y + m)}, p[1] = {short(x + q), short(y + q)},
      p[2] = {short(x + q), short(y + s - q)};
      break;
  }
  XFillPolygon(d, win, ShadowGC, p, 3, Convex, CoordModeOrigin);
}

}  // namespace

// Thumb position and length along the bar, in pixels from the bar's start.
void ThumbGeometry(const ScrollBar& bar, int length, int* start, int* extent) {
  // Example: a trough of 200 pixels with size 8192 gives a thumb of 50, room 150 and range 24575;
  // value 12000 then puts the thumb 73 pixels past the first arrow.
  const int sb = TM_SCROLLBAR_WIDTH;
  const int trough = length - 2 * sb > 0 ? length - 2 * sb : 0;
  // Multiplied before dividing, as size / 32767 alone would round down to 0 for every size below
  // the full scale.
  int thumb = static_cast<int>(static_cast<long>(trough) * bar.size / 32767);
  if (thumb < kMinThumb) thumb = trough < kMinThumb ? trough : kMinThumb;
  const int room = trough - thumb;
  const int range = 32767 - bar.size;
  // The value is held to 0..range, so the thumb never runs into an arrow. At size 32767 the range
  // is 0 and the thumb fills the trough from its start.
  const int value = bar.value < 0 ? 0 : bar.value > range ? range : bar.value;
  *start = sb + (range > 0 ? static_cast<int>(static_cast<long>(room) * value / range) : 0);
  *extent = thumb;
}

// Takes no lock itself: the caller holds the layer's while w and its widgets are in use.
void DrawScrollBarLocked(HostWindow& w, bool vertical) {
  Display* d = Dpy;
  WqWidget widget = vertical ? w.vbar : w.hbar;
  if (!d || !widget || !widget->window) return;
  const ScrollBar& bar = vertical ? w.v : w.h;
  const int length = vertical ? widget->height : widget->width;
  const int sb = TM_SCROLLBAR_WIDTH;
  const Window win = widget->window;
  // The whole bar is painted first, which wipes the thumb's old place; arrows and thumb then go on
  // top.
  XFillRectangle(d, win, SunGC, 0, 0, static_cast<unsigned>(widget->width),
                 static_cast<unsigned>(widget->height));
  int start, extent;
  ThumbGeometry(bar, length, &start, &extent);
  // Draws a box across the bar at a distance along it, so one set of calls serves both directions.
  auto box = [&](int along, int size) {
    const int x = vertical ? 0 : along, y = vertical ? along : 0;
    const int bw = vertical ? sb : size, bh = vertical ? size : sb;
    XFillRectangle(d, win, BackGC, x, y, static_cast<unsigned>(bw), static_cast<unsigned>(bh));
    WqDrawShadow(win, SunGC, ShadowGC, 1, x, y, bw, bh, 0);
  };
  box(0, sb);
  box(length - sb, sb);
  DrawArrow(d, win, 0, 0, sb, vertical ? 0 : 2);
  DrawArrow(d, win, vertical ? 0 : length - sb, vertical ? length - sb : 0, sb, vertical ? 1 : 3);
  // A bar with no room between its arrows has extent 0 and gets no thumb.
  if (extent > 0) box(start, extent);
  XFlush(d);
}

void DrawStatusLocked(HostWindow& w) {
  Display* d = Dpy;
  WqWidget s = w.statusLine;
  if (!d || !s || !s->window) return;
  XFillRectangle(d, s->window, BackGC, 0, 0, static_cast<unsigned>(s->width),
                 static_cast<unsigned>(s->height));
  WqDrawShadow(s->window, SunGC, ShadowGC, 1, 0, 0, s->width, s->height, 1);
  // Without a font or a text the line is still cleared and framed, so an empty status removes the
  // old message.
  if (XFontStruct* f = WqDlgMainFont; f && !w.status.empty()) {
    XSetFont(d, Gc1, f->fid);
    // The y given is the baseline. Height 20, ascent 11 and descent 3 give 14, so the text spans 3
    // to 17, centred.
    XDrawString(d, s->window, Gc1, 4, (s->height + f->ascent - f->descent) / 2, w.status.c_str(),
                static_cast<int>(w.status.size()));
  }
  XFlush(d);
}

}  // namespace host::x11

namespace host {

// The window number is tried first; if it finds none, the first window in the layer's order owned
// by the task takes the message. Task 0 matches no window.
void ShowStatusMessage(int16_t window, TaskId task, const char* text) {
  using namespace x11;
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  for (auto it = layer.windows.begin(); !w && task != 0 && it != layer.windows.end(); ++it)
    if (it->second->owner == task) w = it->second.get();
  if (!w) return;
  // Kept in the window as well as drawn, so a later redraw shows the same text; null clears it.
  w->status = text ? text : "";
  DrawStatusLocked(*w);
}

}  // namespace host

using namespace host::x11;

extern "C" {

HOST_API void XmUpdateStatusMessage(WqWidget widget, const char* text, int32_t) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = WindowOfWidgetLocked(widget);
  if (!w) return;
  w->status = text ? text : "";
  DrawStatusLocked(*w);
}

HOST_API int WqWindowHasPlates(int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  return w && w->plates ? 1 : 0;
}

// Returns 0 when the strip is there, also if it already was, and -1 when it can't be made.
HOST_API int DezoAddPlates(int16_t window) {
  WqWidget area = nullptr;
  void* create = nullptr;
  {
    // The lock covers this block only, so the module's function below runs without it.
    Layer& layer = L();
    Guard guard(layer.mu);
    HostWindow* w = FindWindowLocked(window);
    if (!w || !Dpy) return -1;
    if (w->plates) return 0;
    create = host::addins::ModuleExport(w->appType, "WqCreatePlates");
    if (!create) return -1;
    area = NewWidgetLocked(WQ_WIDGET_AREA, w->frame, "plates", w->owner);
    area->width = w->workWidth + TM_SCROLLBAR_WIDTH;
    area->height = TM_PLATES_HEIGHT;
    if (area->window) {
      XMoveResizeWindow(Dpy, area->window, 0, MenuBarHeight(*w) + w->workHeight,
                        static_cast<unsigned>(area->width), static_cast<unsigned>(area->height));
      XMapWindow(Dpy, area->window);
    }
  }
  // The module makes its strip on the area (CrtWidget) and gives it back.
  auto* make = reinterpret_cast<WqWidget (*)(WqWidget, void*, intptr_t)>(create);
  WqWidget strip = make(area, nullptr, 0);
  Layer& layer = L();
  Guard guard(layer.mu);
  // Looked up again because the window may have gone while the lock was released; the earlier
  // pointer can't be relied on.
  HostWindow* w = FindWindowLocked(window);
  if (!w) return -1;
  // The strip must be a direct child of the area, since DezoRemovePlates reaches the area through
  // the strip's parent. The area is checked too, as the module's call may have ended it.
  if (!LiveWidgetLocked(strip) || strip->parent != area) {
    if (LiveWidgetLocked(area)) DestroyWidgetLocked(area);
    return -1;
  }
  w->plates = strip;
  if (strip->window) {
    XMapWindow(Dpy, strip->window);
    strip->flags |= WQ_WIDGET_MAPPED;
  }
  // Laid out after plates is set, and the frame's size is read only afterwards, so the server gets
  // the size that counts the strip.
  LayoutFrameLocked(*w);
  XResizeWindow(Dpy, w->frame->window, static_cast<unsigned>(w->frame->width),
                static_cast<unsigned>(w->frame->height));
  XFlush(Dpy);
  return 0;
}

HOST_API int DezoRemovePlates(int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  if (!w || !Dpy) return -1;
  if (!w->plates) return 0;
  WqWidget area = w->plates->parent;
  // The area goes when there is one of its own; the frame is never destroyed here, only the strip
  // if it sits straight on it.
  DestroyWidgetLocked(area && area != w->frame ? area : w->plates);
  w->plates = nullptr;
  LayoutFrameLocked(*w);
  XResizeWindow(Dpy, w->frame->window, static_cast<unsigned>(w->frame->width),
                static_cast<unsigned>(w->frame->height));
  XFlush(Dpy);
  return 0;
}

HOST_API void WqSetEditRowColWin(int16_t window, Window edit, Window colHeader, Window rowHeader,
                                 Window inCell) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  if (!w) return;
  w->edit = edit, w->colHeader = colHeader, w->rowHeader = rowHeader, w->inCell = inCell;
  // Records which host window each X window belongs to; zeros and windows without an owner entry
  // are passed over.
  for (Window x : {edit, colHeader, rowHeader, inCell}) {
    auto it = layer.owners.find(x);
    if (x && it != layer.owners.end()) it->second.hostWindow = window;
  }
}

HOST_API void WqClearEditRowColWin(int16_t window) { WqSetEditRowColWin(window, 0, 0, 0, 0); }

// Mode 1 or a null rect sets the whole area; otherwise rect must hold as many values as appClip,
// since that many bytes are copied.
HOST_API void WqSetAppClip(int16_t window, const int16_t* rect, int32_t mode) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  if (!w) return;
  static constexpr int16_t kWhole[4] = {0, 0, 32000, 32000};
  std::memcpy(w->appClip, mode == 1 || !rect ? kWhole : rect, sizeof w->appClip);
}

}  // extern "C"
