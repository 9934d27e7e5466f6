// The widget tree: records owned by the X layer, each with its X window
// (made at once under a parent that has one), its children in creation
// order and its owning task. Destroying a widget destroys its children and
// its window first; a task's widgets go when the task ends.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

#include "host/tasks.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

WinRole RoleOf(int32_t kind) {
  switch (kind) {
    case WQ_WIDGET_FRAME:
      return WinRole::kFrame;
    case WQ_WIDGET_WORK:
      return WinRole::kWork;
    case WQ_WIDGET_SCROLLBAR:
      return WinRole::kScrollbar;
    case WQ_WIDGET_STATUS:
      return WinRole::kStatus;
    case WQ_WIDGET_PUSH_BUTTON:
      return WinRole::kButton;
    case WQ_WIDGET_AREA:
      return WinRole::kArea;
    default:
      return WinRole::kTaskWindow;
  }
}

unsigned long EventsOf(WinRole role) {
  switch (role) {
    case WinRole::kScrollbar:
    case WinRole::kButton:
      return ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;
    case WinRole::kStatus:
    case WinRole::kArea:
      return ExposureMask;
    case WinRole::kWork:
      // Plain motion too: the sheet shows an object's pointer shape before a press.
      return ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
             ButtonMotionMask | PointerMotionMask | StructureNotifyMask | FocusChangeMask;
    default:
      return ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
             ButtonMotionMask | StructureNotifyMask | FocusChangeMask;
  }
}

}  // namespace

void MakeWindowLocked(WqWidget w) {
  Display* d = Dpy;
  if (!d || !w->parent || !w->parent->window) return;
  const WinRole role = RoleOf(w->kind);
  XSetWindowAttributes a{};
  a.background_pixel = role == WinRole::kTaskWindow || role == WinRole::kWork
                           ? TeskPixels[0]
                           : WqPixelFromCMYK(0, 0, 0, 48, 255);
  a.event_mask = static_cast<long>(EventsOf(role));
  a.bit_gravity = NorthWestGravity;
  const unsigned width = static_cast<unsigned>(w->width > 0 ? w->width : 1);
  const unsigned height = static_cast<unsigned>(w->height > 0 ? w->height : 1);
  w->window =
      XCreateWindow(d, w->parent->window, w->x, w->y, width, height, 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWBackPixel | CWEventMask | CWBitGravity, &a);
  w->flags |= WQ_WIDGET_HAS_WINDOW;
  OwnLocked(w->window, Owner{w->priv->owner, w->hostWindow, role, w});
}

void ReleaseTaskWidgetsLocked(TaskId task) {
  Layer& layer = L();
  std::vector<WqWidget> roots;
  for (const auto& w : layer.widgets)
    if (w->priv->owner == task && (!w->parent || w->parent->priv->owner != task))
      roots.push_back(w.get());
  for (WqWidget w : roots)
    if (LiveWidgetLocked(w)) DestroyWidgetLocked(w);
}

WqWidget NewWidgetLocked(int32_t kind, WqWidget parent, const char* name, TaskId owner) {
  Layer& layer = L();
  auto record = std::make_unique<WqWidgetRec>();
  std::memset(record.get(), 0, sizeof(WqWidgetRec));
  WqWidget w = record.get();
  w->kind = kind;
  w->parent = parent;
  w->priv = new WqWidgetPriv();
  w->priv->name = name ? name : "";
  w->priv->owner = owner;
  if (parent) {
    w->hostWindow = parent->hostWindow;
    parent->priv->children.push_back(w);
    if (kind == WQ_WIDGET_PLATES) {
      w->width = parent->width;
      w->height = TM_PLATES_HEIGHT;
    }
  }
  layer.widgets.push_back(std::move(record));
  if (kind != WQ_WIDGET_PUSH_BUTTON) MakeWindowLocked(w);
  return w;
}

bool LiveWidgetLocked(WqWidget widget) {
  if (!widget) return false;
  for (const auto& w : L().widgets)
    if (w.get() == widget) return true;
  return false;
}

void DestroyWidgetLocked(WqWidget widget) {
  Layer& layer = L();
  while (!widget->priv->children.empty()) DestroyWidgetLocked(widget->priv->children.back());
  if (widget->window) {
    DisownLocked(widget->window);
    if (Dpy) XDestroyWindow(Dpy, widget->window);
    widget->window = 0;
  }
  if (WqWidget p = widget->parent) {
    auto& siblings = p->priv->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), widget), siblings.end());
  }
  for (auto& [id, hw] : layer.windows) {
    if (hw->plates == widget) hw->plates = nullptr;
  }
  delete widget->priv;
  widget->priv = nullptr;
  layer.widgets.erase(std::remove_if(layer.widgets.begin(), layer.widgets.end(),
                                     [&](const auto& w) { return w.get() == widget; }),
                      layer.widgets.end());
}

HostWindow* WindowOfWidgetLocked(WqWidget widget) {
  if (!LiveWidgetLocked(widget)) return nullptr;
  return FindWindowLocked(widget->hostWindow);
}

void OwnLocked(Window window, const Owner& owner) {
  if (window) L().owners[window] = owner;
}

void DisownLocked(Window window) { L().owners.erase(window); }

}  // namespace host::x11

using namespace host::x11;

extern "C" {

HOST_API WqWidget CrtWidget(int32_t kind, WqWidget parent, const char* name) {
  Connect();
  Layer& layer = L();
  Guard guard(layer.mu);
  if (parent && !LiveWidgetLocked(parent)) return nullptr;
  return NewWidgetLocked(kind, parent, name, DezoMyPid());
}

HOST_API void AddToWindowList(WqWidget widget) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!LiveWidgetLocked(widget)) return;
  widget->priv->registered = true;
  if (widget->window && !layer.owners.count(widget->window))
    OwnLocked(widget->window,
              Owner{widget->priv->owner, widget->hostWindow, RoleOf(widget->kind), widget});
}

HOST_API Drawable WqSetDrawableOfWidget(WqWidget widget, Drawable drawable) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!LiveWidgetLocked(widget)) return 0;
  const Drawable former = widget->priv->drawable != 0 ? widget->priv->drawable : widget->window;
  widget->priv->drawable = drawable == widget->window ? 0 : drawable;
  return former;
}

HOST_API Drawable WqGetDrawableFromWidget(WqWidget widget, int* x, int* y) {
  if (x) *x = 0;
  if (y) *y = 0;
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!LiveWidgetLocked(widget)) return 0;
  return widget->priv->drawable != 0 ? widget->priv->drawable : widget->window;
}

HOST_API WqWidget WqWidgetChild(WqWidget parent, int32_t index) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!LiveWidgetLocked(parent) || index < 0) return nullptr;
  const auto& children = parent->priv->children;
  return static_cast<size_t>(index) < children.size() ? children[static_cast<size_t>(index)]
                                                      : nullptr;
}

HOST_API int WidgetExposed(WqWidget widget, const XEvent* event) {
  if (!event || (event->type != Expose && event->type != GraphicsExpose)) return 0;
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!LiveWidgetLocked(widget)) return 0;
  const int x = event->type == Expose ? event->xexpose.x : event->xgraphicsexpose.x;
  const int y = event->type == Expose ? event->xexpose.y : event->xgraphicsexpose.y;
  const int w = event->type == Expose ? event->xexpose.width : event->xgraphicsexpose.width;
  const int h = event->type == Expose ? event->xexpose.height : event->xgraphicsexpose.height;
  return x < widget->x + widget->width && widget->x < x + w && y < widget->y + widget->height &&
         widget->y < y + h;
}

HOST_API void UnMapWidget(WqWidget widget) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!LiveWidgetLocked(widget) || !widget->window || !Dpy) return;
  XUnmapWindow(Dpy, widget->window);
  widget->flags &= ~WQ_WIDGET_MAPPED;
}

HOST_API void WqXtDestroyWidget(WqWidget widget) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (LiveWidgetLocked(widget)) DestroyWidgetLocked(widget);
  if (Dpy) XFlush(Dpy);
}

}  // extern "C"

namespace hosttest {
HOST_API size_t LiveWidgets() {
  Layer& layer = L();
  Guard guard(layer.mu);
  return layer.widgets.size();
}
}  // namespace hosttest
