// The window manager of the sheet windows. A host window is a top-level
// frame laid out, top to bottom, as: the menu bar of a sheet or preview
// window; the work window with the vertical
// scroll bar at its right; the sheet-tab strip when the window has one; the
// horizontal scroll bar with the zoom button at its right; the status line.
// The description's size is the work window's, in mils; the frame follows
// it. A window and everything in it belongs to the task that created it and
// goes with TmTerm or with that task.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <iterator>

#include "../internal/task_hooks.h"
#include "../modules/module_exports.h"
#include "host/tasks.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

constexpr int kNoDisplay = 25617;
constexpr auto kMapWait = std::chrono::seconds(3);

int16_t NewIdLocked() {
  Layer& layer = L();
  for (int step = 0; step < 32767; ++step) {
    layer.lastId = static_cast<int16_t>(layer.lastId % 32767 + 1);
    if (!layer.windows.count(layer.lastId)) return layer.lastId;
  }
  return 0;
}

int PlatesHeight(const HostWindow& w) { return w.plates ? TM_PLATES_HEIGHT : 0; }

void FrameSize(const HostWindow& w, int* width, int* height) {
  *width = w.workWidth + TM_SCROLLBAR_WIDTH;
  *height =
      MenuBarHeight(w) + w.workHeight + PlatesHeight(w) + TM_SCROLLBAR_WIDTH + TM_STATUS_HEIGHT;
}

void Place(WqWidget w, int x, int y, int width, int height) {
  w->x = x, w->y = y;
  w->width = width > 0 ? width : 1;
  w->height = height > 0 ? height : 1;
  if (w->window)
    XMoveResizeWindow(Dpy, w->window, w->x, w->y, static_cast<unsigned>(w->width),
                      static_cast<unsigned>(w->height));
}

void SetTitlesLocked(HostWindow& w) {
  Display* d = Dpy;
  XStoreName(d, w.frame->window, w.title.c_str());
  XSetIconName(d, w.frame->window, w.icon.c_str());
}

void SetSizeHintsLocked(HostWindow& w) {
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  hints->flags = USPosition | PPosition;
  hints->x = w.frame->x;
  hints->y = w.frame->y;
  if (w.desc.flags & TM_DESC_MIN_SIZE) {
    hints->flags |= PMinSize;
    hints->min_width = MilsToPixX(w.desc.minWidth) + TM_SCROLLBAR_WIDTH;
    hints->min_height = MenuBarHeight(w) + MilsToPixY(w.desc.minHeight) + TM_SCROLLBAR_WIDTH +
                        TM_STATUS_HEIGHT + PlatesHeight(w);
  }
  XSetWMNormalHints(Dpy, w.frame->window, hints);
  XFree(hints);
}

WqWidget Part(int32_t kind, WqWidget frame, const char* name, TaskId owner) {
  WqWidget w = NewWidgetLocked(kind, frame, name, owner);
  if (w->window) {
    XMapWindow(Dpy, w->window);
    w->flags |= WQ_WIDGET_MAPPED;
  }
  return w;
}

// The zoom button calls the module's zoom export in the owning task.
void ZoomPressed(WqWidget widget, TaskId task) {
  void* fn = nullptr;
  {
    Layer& layer = L();
    Guard guard(layer.mu);
    if (HostWindow* hw = WindowOfWidgetLocked(widget))
      fn = host::addins::ModuleExport(hw->appType, "SSZoomCallback");
  }
  if (fn) reinterpret_cast<void (*)(int32_t, TaskId)>(fn)(0, task);
}

void ReleaseTask(TaskId task) {
  Layer& layer = L();
  Guard guard(layer.mu);
  std::vector<int16_t> ids;
  for (const auto& [id, w] : layer.windows)
    if (w->owner == task) ids.push_back(id);
  for (int16_t id : ids) DestroyHostWindowLocked(id);
  ReleaseTaskWidgetsLocked(task);
  std::vector<Window> plain;
  for (const auto& [window, owner] : layer.owners)
    if (owner.task == task && !owner.widget) plain.push_back(window);
  for (Window window : plain) {
    DisownLocked(window);
    if (Dpy) XDestroyWindow(Dpy, window);
  }
  if (Dpy) XFlush(Dpy);
}

struct Registration {
  Registration() { host::RegisterTaskEndHook(&ReleaseTask); }
} gRegistration;

}  // namespace

HostWindow* FindWindowLocked(int16_t id) {
  auto it = L().windows.find(id);
  return it == L().windows.end() ? nullptr : it->second.get();
}

void LayoutFrameLocked(HostWindow& w) {
  const int sb = TM_SCROLLBAR_WIDTH;
  const int plates = PlatesHeight(w);
  const int top = MenuBarHeight(w);
  int fw, fh;
  FrameSize(w, &fw, &fh);
  if (w.menuBar)
    XMoveResizeWindow(Dpy, w.menuBar, 0, 0, static_cast<unsigned>(fw), TM_MENUBAR_HEIGHT);
  Place(w.work, 0, top, w.workWidth, w.workHeight);
  Place(w.vbar, w.workWidth, top, sb, w.workHeight);
  const int below = top + w.workHeight;
  if (w.plates) {
    if (WqWidget area = w.plates->parent; area && area != w.frame) {
      Place(area, 0, below, fw, plates);
      Place(w.plates, 0, 0, fw, plates);
    } else {
      Place(w.plates, 0, below, fw, plates);
    }
  }
  Place(w.hbar, 0, below + plates, w.workWidth, sb);
  Place(w.zoom, w.workWidth, below + plates, sb, sb);
  Place(w.statusLine, 0, below + plates + sb, fw, TM_STATUS_HEIGHT);
  w.frame->width = fw;
  w.frame->height = fh;
}

void DestroyHostWindowLocked(int16_t id) {
  Layer& layer = L();
  auto it = layer.windows.find(id);
  if (it == layer.windows.end()) return;
  DropOffersLocked(id);
  if (LiveWidgetLocked(it->second->frame)) DestroyWidgetLocked(it->second->frame);
  // Plain windows inside it went with the frame.
  for (auto o = layer.owners.begin(); o != layer.owners.end();)
    o = o->second.hostWindow == id && !o->second.widget ? layer.owners.erase(o) : std::next(o);
  layer.windows.erase(it);
  layer.mapped.notify_all();
}

}  // namespace host::x11

using namespace host::x11;

extern "C" {

HOST_API int TmCreate(int16_t* window, int32_t*, TmWinDesc* desc) {
  Display* d = Connect();
  if (!d || !desc) return kNoDisplay;
  Layer& layer = L();
  for (size_t left = layer.failCreates.load(); left > 0;)
    if (layer.failCreates.compare_exchange_weak(left, left - 1))
      return layer.failCreateError.load();
  std::unique_lock<std::mutex> lock(layer.mu);
  const int16_t id = NewIdLocked();
  if (id == 0) return kNoDisplay;
  auto record = std::make_unique<HostWindow>();
  HostWindow& w = *record;
  w.id = id;
  w.owner = DezoMyPid();
  w.appType = w.owner > 0 && w.owner < WQ_MAX_TASKS ? TaskInfo[w.owner].app_type : 0;
  w.desc = *desc;
  w.desc.title = nullptr;
  w.desc.iconTitle = nullptr;
  w.title = desc->title ? desc->title : "";
  w.icon = desc->iconTitle ? desc->iconTitle : w.title;
  w.workWidth = MilsToPixX(desc->width > 0 ? desc->width : 1000);
  w.workHeight = MilsToPixY(desc->height > 0 ? desc->height : 1000);
  w.h.value = desc->hThumbValue, w.h.size = desc->hThumbSize > 0 ? desc->hThumbSize : 32767;
  w.v.value = desc->vThumbValue, w.v.size = desc->vThumbSize > 0 ? desc->vThumbSize : 32767;
  w.v.vertical = true;
  layer.windows[id] = std::move(record);

  w.frame = NewWidgetLocked(WQ_WIDGET_FRAME, nullptr, "frame", w.owner);
  w.frame->hostWindow = id;
  w.frame->x = MilsToPixX(desc->x);
  w.frame->y = MilsToPixY(desc->y);
  int fw, fh;
  FrameSize(w, &fw, &fh);
  XSetWindowAttributes a{};
  a.background_pixel = WqPixelFromCMYK(0, 0, 0, 48, 255);
  // Keys typed while the frame has the focus are the work window's.
  a.event_mask = StructureNotifyMask | FocusChangeMask | KeyPressMask;
  w.frame->window = XCreateWindow(d, RootWin, w.frame->x, w.frame->y, static_cast<unsigned>(fw),
                                  static_cast<unsigned>(fh), 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWBackPixel | CWEventMask, &a);
  w.frame->flags |= WQ_WIDGET_HAS_WINDOW;
  OwnLocked(w.frame->window, Owner{w.owner, id, WinRole::kFrame, w.frame});
  Atom protocols = XInternAtom(d, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(d, w.frame->window, &protocols, 1);
  XClassHint cls{const_cast<char*>("gridwork"), const_cast<char*>("Gridwork")};
  XSetClassHint(d, w.frame->window, &cls);
  SetTitlesLocked(w);
  MakeMenuBarLocked(w);
  if (w.menuBar) {  // the frame was made for the work size alone
    FrameSize(w, &fw, &fh);
    XResizeWindow(d, w.frame->window, static_cast<unsigned>(fw), static_cast<unsigned>(fh));
  }
  SetSizeHintsLocked(w);

  w.work = Part(WQ_WIDGET_WORK, w.frame, "work", w.owner);
  w.vbar = Part(WQ_WIDGET_SCROLLBAR, w.frame, "vertical", w.owner);
  w.hbar = Part(WQ_WIDGET_SCROLLBAR, w.frame, "horizontal", w.owner);
  w.statusLine = Part(WQ_WIDGET_STATUS, w.frame, "status", w.owner);
  static WqCallbackRec zoomCallback{&ZoomPressed, 0};
  const WqArg zoomArgs[] = {{WQN_ACTIVATE_CALLBACK, reinterpret_cast<intptr_t>(&zoomCallback)},
                            {WQN_LABEL_PIXMAP, 1},
                            {WQN_SHADOW_THICKNESS, 1},
                            {WQN_WIDTH, TM_SCROLLBAR_WIDTH},
                            {WQN_HEIGHT, TM_SCROLLBAR_WIDTH}};
  w.zoom = NewWidgetLocked(WQ_WIDGET_PUSH_BUTTON, w.frame, "zoom", w.owner);
  SetResourcesLocked(w.zoom, zoomArgs, 5);
  w.zoom->priv->callback.task = w.owner;
  MakeWindowLocked(w.zoom);
  XMapWindow(d, w.zoom->window);
  LayoutFrameLocked(w);
  XMapWindow(d, w.frame->window);
  XFlush(d);
  // The work window can be drawn on once the frame is mapped.
  layer.mapped.wait_for(lock, kMapWait, [&] {
    HostWindow* hw = FindWindowLocked(id);
    return !hw || hw->mapped;
  });
  if (window) *window = id;
  return 0;
}

HOST_API int TmModify(WqWidget widget, const TmWinDesc* desc, int32_t) {
  Layer& layer = L();
  ++layer.windowManagerCalls;
  if (!desc) return -1;
  Guard guard(layer.mu);
  HostWindow* w = WindowOfWidgetLocked(widget);
  if (!w || !Dpy) return -1;
  const bool moved = desc->x != w->desc.x || desc->y != w->desc.y;
  const bool sized = desc->width != w->desc.width || desc->height != w->desc.height;
  w->desc.x = desc->x, w->desc.y = desc->y;
  w->desc.width = desc->width, w->desc.height = desc->height;
  w->desc.hThumbValue = desc->hThumbValue, w->desc.hThumbSize = desc->hThumbSize;
  w->desc.vThumbValue = desc->vThumbValue, w->desc.vThumbSize = desc->vThumbSize;
  w->h.value = desc->hThumbValue, w->h.size = desc->hThumbSize > 0 ? desc->hThumbSize : 32767;
  w->v.value = desc->vThumbValue, w->v.size = desc->vThumbSize > 0 ? desc->vThumbSize : 32767;
  if (sized) {
    w->workWidth = MilsToPixX(desc->width);
    w->workHeight = MilsToPixY(desc->height);
    LayoutFrameLocked(*w);
  }
  if (moved || sized) {
    w->frame->x = MilsToPixX(desc->x);
    w->frame->y = MilsToPixY(desc->y);
    XMoveResizeWindow(Dpy, w->frame->window, w->frame->x, w->frame->y,
                      static_cast<unsigned>(w->frame->width),
                      static_cast<unsigned>(w->frame->height));
  }
  if (desc->title) {
    w->title = desc->title;
    SetTitlesLocked(*w);
  }
  DrawScrollBarLocked(*w, false);
  DrawScrollBarLocked(*w, true);
  XFlush(Dpy);
  return 0;
}

HOST_API int TmInq(int16_t window, int16_t* x, int16_t* y, int16_t* width, int16_t* height,
                   int32_t* hThumbValue, int32_t* vThumbValue, int32_t* status1, int32_t* status2,
                   int32_t* status3) {
  Layer& layer = L();
  ++layer.windowManagerCalls;
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  if (!w) return -1;
  if (x) *x = w->desc.x;
  if (y) *y = w->desc.y;
  if (width) *width = w->desc.width;
  if (height) *height = w->desc.height;
  if (hThumbValue) *hThumbValue = w->h.value;
  if (vThumbValue) *vThumbValue = w->v.value;
  for (int32_t* s : {status1, status2, status3})
    if (s) *s = 0;
  return 0;
}

HOST_API int TmTerm(int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  if (!FindWindowLocked(window)) return -1;
  DestroyHostWindowLocked(window);
  if (Dpy) XFlush(Dpy);
  return 0;
}

HOST_API int TmNewTitle(int16_t window, const char* title, const char* iconTitle) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  if (!w || !Dpy) return -1;
  w->title = title ? title : "";
  w->icon = iconTitle ? iconTitle : "";
  SetTitlesLocked(*w);
  XFlush(Dpy);
  return 0;
}

HOST_API int TmSetWinAttr(int16_t window, int32_t, int32_t, const void*, int32_t, int32_t, int32_t,
                          const int16_t* rect, int32_t, int32_t, int32_t) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  if (!w) return -1;
  if (rect) std::memcpy(w->attrClip, rect, sizeof w->attrClip);
  return 0;
}

HOST_API WqWidget WidgetOfWindow(int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  return w ? w->work : nullptr;
}

HOST_API Window XWinFromATMWin(int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  HostWindow* w = FindWindowLocked(window);
  return w && w->work ? w->work->window : 0;
}

HOST_API int TmBblt(const int16_t* request) {
  if (!request) return -1;
  const Window work = XWinFromATMWin(request[0]);
  Display* d = Dpy;
  if (!d || !work || request[4] <= 0 || request[5] <= 0) return -1;
  GC gc = XCreateGC(d, work, 0, nullptr);
  XSetForeground(d, gc, SSBgPixel);
  XFillRectangle(d, work, gc, request[2], request[3], static_cast<unsigned>(request[4]),
                 static_cast<unsigned>(request[5]));
  XFreeGC(d, gc);
  return 0;
}

HOST_API int16_t WqATMWinFromXWin(Window xWindow) {
  Layer& layer = L();
  Guard guard(layer.mu);
  auto it = layer.owners.find(xWindow);
  return it == layer.owners.end() ? 0 : it->second.hostWindow;
}

}  // extern "C"
